-- StringUtility, NumberUtility and TimeUtility as scripts call them.
local t = {}
local eq = expect_eq  -- given by the runner

function t.Digests()
    eq(StringUtility.GetMd5Value(""), "d41d8cd98f00b204e9800998ecf8427e")
    eq(StringUtility.GetMd5Value("abc"), "900150983cd24fb0d6963f7d28e17f72")
    eq(StringUtility.GetSign({ b = 2, a = 1 }, "S"), StringUtility.GetMd5Value("Sa1b2S"))
    eq(StringUtility.GetSign({}, "S"), StringUtility.GetMd5Value("SS"))
    local ok, err = pcall(StringUtility.GetFileMd5, "/nonexistent/file")
    assert(not ok and tostring(err):find("md5file() fail, error:", 1, true), tostring(err))
end

function t.QueryStringsAndPatterns()
    local q = StringUtility.ParseQueryString("https://example.invalid/join?room=42&from=share")
    eq(q.room, "42")
    eq(q.from, "share")
    local ok = pcall(StringUtility.ParseQueryString, "?a=1&a=2")
    eq(ok, false, "a name given twice")
    eq(StringUtility.IsMatch("Hello", "^hello$"), true)
    eq(StringUtility.IsMatch("Hello", "^bye"), false)
    eq(pcall(StringUtility.IsMatch, "x", "("), false, "an invalid pattern")
end

function t.Aes()
    local key = "0123456789abcdef"
    local c = StringUtility.AesEncrypt("牌局 42", key)
    assert(type(c) == "string" and #c > 0)
    eq(StringUtility.AesDecrypt(c, key), "牌局 42")
    eq(StringUtility.AesEncrypt("", key), nil, "empty text")
    eq(StringUtility.AesEncrypt("x", "short"), nil, "a 5-byte key")
    eq(StringUtility.AesDecrypt("not base64!", key), nil, "bad Base64")
end

function t.NumbersAndDurations()
    eq(NumberUtility.LargeNumberToString(123456), "12.3万")
    eq(NumberUtility.LargeNumberToString(105000000), "1.05亿")
    eq(NumberUtility.LargeNumberToCommaString(1234567, 3), "1,234,567")
    eq(TimeUtility.STD(3725), "01小时02分钟05秒")
    eq(TimeUtility.STD_Number(65), "01:05")
    eq(TimeUtility.Second2FormatDMY(86400), "1天")
    eq(TimeUtility.DayOfYear(2024, 2, 1), 61)
    eq(TimeUtility.GetYMDStringFromTime(0), "1970/1/1")
    eq(TimeUtility.GetTimeFromString("1970-01-01 00:00:00"), 28800)
    local d = TimeUtility.GetDateTimeFromTime(86400 * 31)
    eq(d.year, 1970)
    eq(d.month, 2)
    eq(d.day, 1)
    local now = TimeUtility.GetCurrentTimestamp()
    eq(TimeUtility.getDifftimeFromTimestamp(math.floor(now) - 3 * 3600 - 5), "3小时前")
end

function t.LoggingIsSilent()
    OneLog.Debug("x")
    OneLog.Warning(nil)
    OneLog.Error({})
    local log = OneLog.DefaultLog
    log:Debug("through a logger")
    eq(pcall(log.Error, log, nil), false, "an absent message to a logger")
end

return t
