/* Resource ids shared by moirelight.rc and the code (C, for windres). */
#define IDD_SETTINGS 100
#define IDC_SPEED 101
#define IDC_SEED 102
#define IDI_MOIRELIGHT 1 /* the first icon: the one Explorer shows */
