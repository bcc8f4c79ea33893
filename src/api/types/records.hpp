// Every controller record, envelope and helper of the API records in one include, for callers
// that read several kinds of answers (the API client, the dashboard).
#pragma once

#include "api/types/camera_full_records.hpp"
#include "api/types/camera_records.hpp"
#include "api/types/client_records.hpp"
#include "api/types/device_records.hpp"
#include "api/types/display.hpp"
#include "api/types/envelopes.hpp"
#include "api/types/mac.hpp"
#include "api/types/merged_client.hpp"
#include "api/types/network_records.hpp"
#include "api/types/port_records.hpp"
#include "api/types/system_records.hpp"
#include "api/types/wan_records.hpp"
