/* The floor: what starting and ending a dynamically linked program costs. */
int main(void) { return 0; }
