---@meta
-- Generated from the runtime's bindings; do not edit.

---@class TimeUtility
TimeUtility = {}

---@return number
function TimeUtility.GetCurrentTimestamp() end

---@return number
function TimeUtility.GetCurrentTimestampMS() end

---@param second integer
---@return integer
function TimeUtility.GetDays(second) end

---@param second integer
---@return TimeSpan
function TimeUtility.GetTimeSpan(second) end

---@param second integer
---@return string
function TimeUtility.Second2FormatDMY(second) end

---@param time integer
---@return string
function TimeUtility.getDifftimeFromTimestamp(time) end

---@param time integer
---@return string
function TimeUtility.GetStringFromTime(time) end

---@param time integer
---@return string
function TimeUtility.GetYMDStringFromTime(time) end

---@param time integer
---@return DateTime
function TimeUtility.GetDateTimeFromTime(time) end

---@param timeStamp string
---@return DateTime
function TimeUtility.GetDateTime(timeStamp) end

---@param time string
---@return integer
function TimeUtility.GetTimeFromString(time) end

---@return string
function TimeUtility.GetDateYMDHMS() end

---@return string
function TimeUtility.GetHoursMinsTime() end

---@return integer
function TimeUtility.GetCurrentDayOfYear() end

---@param year integer
---@param month integer
---@param day integer
---@return integer
function TimeUtility.DayOfYear(year, month, day) end

---@param seconds integer
---@return string
function TimeUtility.STD(seconds) end

---@param seconds integer
---@return string
function TimeUtility.STD_Number(seconds) end
