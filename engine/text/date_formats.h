#pragma once
// Invariant-culture date texts: the general form "MM/dd/yyyy HH:mm:ss", the sortable form
// "yyyy-MM-ddTHH:mm:ss" and ISO 8601 as the backend writes it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/date_time.h"

namespace engine::text {

// "01/31/2020 13:05:09": fractions dropped, no zone written.
std::string FormatGeneralDate(const DateTime& d);
// Exactly the general form (two-digit fields, four-digit year); anything else is none.
std::optional<DateTime> ParseGeneralDate(std::string_view s);

// "2024-03-02T14:05:09": no fraction, no zone.
std::string FormatSortableDate(const DateTime& d);

// Date, 'T', hours:minutes[:seconds[.fraction]], optional zone "Z" or "+hh:mm"/"+hhmm"/"+hh".
// A zone-marked time is converted to UTC (kind Utc); one without a zone is kept as written.
// A plain "yyyy-MM-dd" reads as midnight. Fraction digits beyond 100 ns are dropped.
std::optional<DateTime> ParseIso8601(std::string_view s);
// Any date text the invariant culture reads: year first ("2030-01-15 13:00:00", "2030/1/15")
// or month first ("01/15/2030", "1/5/2030 1:05 PM"), time optional (midnight), 'T' or blanks
// before it, seconds, fraction, AM/PM and a zone (as in ParseIso8601) optional.
std::optional<DateTime> ParseInvariantDate(std::string_view s);
// "2020-01-31T13:05:09.5Z": trailing zero fraction digits trimmed, "Z" only for UTC readings.
std::string FormatIso8601(const DateTime& d);

}  // namespace engine::text
