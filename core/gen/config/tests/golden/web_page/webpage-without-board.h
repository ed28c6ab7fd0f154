#ifndef _SDF_WEBPAGE_H_
#define _SDF_WEBPAGE_H_

#include "vn/stdtypes.h"

/* Web page */
enum
{
WLAN_WPA2=0
,WLAN_WPA
,WLAN_NO_WPA
};

#define WLAN_ENABLED 0
#define WLAN_USE_DHCP 0
#define WLAN_IP_ADDRESS ""
#define WLAN_NETMASK ""
#define WLAN_SSID ""
#define WLAN_PSK ""
#define WLAN_WPA_MODE WLAN_WPA2

#endif /* #ifndef _SDF_WEBPAGE_H_ */
