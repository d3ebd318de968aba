---@meta
-- Generated from the runtime's bindings; do not edit.

---@class TimeUtility
TimeUtility = {}

---Seconds since 1970-01-01 UTC, with the fraction; the clock the host's timeouts use too.
---@return number
function TimeUtility.GetCurrentTimestamp() end

---Milliseconds since 1970-01-01 UTC, with the fraction.
---@return number
function TimeUtility.GetCurrentTimestampMS() end

---Whole days in a number of seconds, truncated toward zero.
---@param second integer
---@return integer
function TimeUtility.GetDays(second) end

---A duration of that many seconds, with its components.
---@param second integer
---@return TimeSpan
function TimeUtility.GetTimeSpan(second) end

---A duration as a count and a unit: years ("年") from 365 days, months ("月") from 30, else days ("天"); empty under one day.
---@param second integer
---@return string
function TimeUtility.Second2FormatDMY(second) end

---How long ago a moment was: "N年前", "N月前", "N周前", "N天前", "N小时前", or "刚刚" under an hour or in the future.
---@param time integer Unix timestamp in seconds
---@return string
function TimeUtility.getDifftimeFromTimestamp(time) end

---A timestamp as local date and time text in the device's short date and long time format.
---@param time integer Unix timestamp in seconds
---@return string
function TimeUtility.GetStringFromTime(time) end

---A timestamp's UTC date as "year/month/day" without leading zeros ("2024/3/5").
---@param time integer Unix timestamp in seconds
---@return string
function TimeUtility.GetYMDStringFromTime(time) end

---A timestamp's UTC calendar date and time, without zone conversion.
---@param time integer Unix timestamp in seconds
---@return DateTime
function TimeUtility.GetDateTimeFromTime(time) end

---The local date and time of a timestamp given as decimal text; raises an error for text that is not a whole number.
---@param timeStamp string Unix timestamp in seconds, as decimal text
---@return DateTime
function TimeUtility.GetDateTime(timeStamp) end

---Seconds from 1969-12-31 16:00:00 to a date and time text ("yyyy-MM-dd HH:mm:ss"): the timestamp plus 28800; raises an error for text that is not a date.
---@param time string date and time text, without zone
---@return integer
function TimeUtility.GetTimeFromString(time) end

---The current local date and time as its numbers run together without zeros or separators (3 May 2024 09:08:07 gives "202453987").
---@return string
function TimeUtility.GetDateYMDHMS() end

---The current local time as "HH:mm".
---@return string
function TimeUtility.GetHoursMinsTime() end

---Today's local day of the year, 1 to 366.
---@return integer
function TimeUtility.GetCurrentDayOfYear() end

---`day` plus the lengths of the first `month` months of `year`; raises an error for a month above 12.
---@param year integer
---@param month integer whole months before the date: 0 for a day in January
---@param day integer
---@return integer
function TimeUtility.DayOfYear(year, month, day) end

---A duration as "HH小时MM分钟SS秒", or "MM分钟SS秒" under an hour; whole days are dropped.
---@param seconds integer
---@return string
function TimeUtility.STD(seconds) end

---A duration as "HH:MM:SS", or "MM:SS" under an hour; whole days are dropped.
---@param seconds integer
---@return string
function TimeUtility.STD_Number(seconds) end
