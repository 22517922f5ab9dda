/*
 * Sets the scaling policy before the application object exists, then runs the quiz.
 */
#include "app/application.h"
#include "app/startup.h"

int main(int argc, char *argv[])
{
    prepareApplicationEnvironment();
    Application app(argc, argv);
    return runTalvira(app);
}
