//WARNING: DO NOT EDIT OR DELETE THIS HEADER FILE!

#pragma once

#define IDW_MAIN                       1000
#define IDC_STA_TITLE                  1001
#define IDC_BTN_MIN                    1002
#define IDC_CHK_MAX                    1003
#define IDC_BTN_CLOSE                  1004
#define IDC_WL_PIC_LOGO                1005
#define IDC_RAD_MENU_XINXILURU         1006
#define IDC_RAD_MENU_NEWXIANGMU        1007
#define IDC_WL_PIC_MENU_LINE_2         1008
#define IDC_RAD_MEBU_ZHUANGLIAO        1009
#define IDC_WL_PIC_MENU_LINE_3         1010
#define IDC_RAD_MENU_XIELIAO           1011
#define IDC_WL_PIC_MENU_LINE_4         1012
#define IDC_WL_PIC_MENU_LINE_5         1013
#define IDC_WL_PIC_MENU_LINE_6         1014
#define IDC_WL_PIC_MENU_LINE_7         1015
#define IDC_WL_PIC_MENU_LINE_8         1016
#define IDC_WL_PIC_MENU_LINE_9         1017
#define IDC_WL_PIC_MENU_LINE_10        1018
#define IDC_RAD_MENU_RENWUDAN          1019
#define IDC_RAD_MENU_DIAODU            1020
#define IDC_RAD_MENU_WEIZHI            1021
#define IDC_RAD_MENU_XIANGMU           1022
#define IDC_RAD_MENU_BAOBIAO           1023
#define IDC_RAD_MENU_SHEBEI            1024
#define IDC_RAD_ZHANGHAO               1025
#define IDC_STA_USER_NAME              1026
#define IDC_HTMLCTRL_INFO              1027
#define IDC_BTN_ZHUXIAO                1028
#define IDC_WL_PIC_MENU_LINE_1         1029
#define IDC_WL_PIC_MENU_LINE_11        1030
#define IDW_LOGIN                      1031
#define IDC_CMB_LOGIN_SERVERLIST       1032
#define IDC_EDT_LOGIN_USER             1033
#define IDC_EDT_LOGIN_PASSWORD         1034
#define IDC_CHK_LOGIN_BAOCUNMIMA       1035
#define IDC_BTN_LOGIN_SETTING          1036
#define IDC_BTN_LOGIN_SUBMIT           1037
#define IDC_BTN_LOGIN_CLOSE            1038
#define IDC_STA_LOGIN_ERROR            1039
#define IDC_CMB_LOGIN_USERTYPE         1040
#define IDW_MONITOR                    1041
#define IDC_HTMLCTRL_MONITOR           1042
