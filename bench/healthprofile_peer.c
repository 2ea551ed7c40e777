/* The health profile dialogue as plain C writes it, with scanf and printf:
 * what bench/run weighs healthprofile against. Each answer is one scanf of
 * its conversion; a word too long for its field keeps what fits, and the
 * rest of it is dropped in the same call, as healthprofile drops it. */
#include <stdio.h>

struct Date {
  int month;
  int day;
  int year;
};

struct HealthProfile {
  char firstName[50];
  char lastName[50];
  char gender[12];
  double height;
  double weight;
  struct Date birthDate;
  int heartHistory;
  int bloodPressureHistory;
  int cancerHistory;
};

/* The rest of a word longer than its field, dropped; nothing before white
 * space. */
#define REST_OF_WORD "%*[^ \t\n\v\f\r]"

static void scanDate(struct Date* date)
{
  scanf("%d", &date->year);
  scanf("%d", &date->month);
  scanf("%d", &date->day);
}

int main(void)
{
  struct Date currentDate = {0, 0, 0};
  struct HealthProfile profile = {{0}, {0}, {0}, 0, 0, {0, 0, 0}, 0, 0, 0};
  double currentHeartRate = 0;

  printf("Current Date (year month day): ");
  fflush(stdout);
  scanDate(&currentDate);
  printf("Creating a Health Profile\n");
  printf("Name (First and Last): ");
  fflush(stdout);
  scanf("%49s" REST_OF_WORD, profile.firstName);
  scanf("%49s" REST_OF_WORD, profile.lastName);
  printf("Gender ('Male' or 'Female'): ");
  fflush(stdout);
  scanf("%11s" REST_OF_WORD, profile.gender);
  printf("Height (inches): ");
  fflush(stdout);
  scanf("%lf", &profile.height);
  printf("Weight (pounds): ");
  fflush(stdout);
  scanf("%lf", &profile.weight);
  printf("Birthdate (year month day): ");
  fflush(stdout);
  scanDate(&profile.birthDate);
  printf("Do you have a family history of any heart problem? (1-yes, 0-No): ");
  fflush(stdout);
  scanf("%d", &profile.heartHistory);
  printf("Do you have a family history of issues in blood pressure? "
         "(1-yes, 0-No): ");
  fflush(stdout);
  scanf("%d", &profile.bloodPressureHistory);
  printf("Do you have a family history of cancer? (1-yes, 0-No): ");
  fflush(stdout);
  scanf("%d", &profile.cancerHistory);
  printf("Current Heart Rate Reading: ");
  fflush(stdout);
  scanf("%lf", &currentHeartRate);

  int age = currentDate.year - profile.birthDate.year;
  double maxHeartRate = 220 - age;
  double targetHeartRateLow = maxHeartRate * 0.5;
  double targetHeartRateHigh = maxHeartRate * 0.75;
  double bmi = (profile.weight * 703.0) / (profile.height * profile.height);

  printf("\n");
  printf("Age (years): %d\n", age);
  printf("BMI: %.2f\n", bmi);
  printf("Maximum Heart Rate: %.2f\n", maxHeartRate);
  printf("Target Heart Rate Range: %.2f to %.2f\n", targetHeartRateLow,
         targetHeartRateHigh);
  if ((currentHeartRate < targetHeartRateLow ||
       currentHeartRate > targetHeartRateHigh) &&
      (profile.heartHistory != 0 || profile.bloodPressureHistory != 0))
    printf("You are advised to visit a physician.\n");
  if (bmi >= 25.0 && profile.cancerHistory != 0)
    printf("You are advised to visit an oncologist.\n");
  return 0;
}
