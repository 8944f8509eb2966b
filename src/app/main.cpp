// ruvenk: the score editor.
#include "app/AppShell.h"

int main(int argc, char** argv) {
    return RunApplication(argc, argv);
}
