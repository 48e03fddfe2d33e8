#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (tests/fuzz/corpus/<target>/).

Each seed is a small, meaningful input in the target's layout, from which the
fuzzer mutates its way to the odd ones. Run it again after changing a layout;
crash reproducers kept in the corpus are left as they are."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    d = os.path.join(HERE, "corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


# ---- block_list_fuzz: header (24 bytes), then the list bytes ----

def block_list(blocks, count_override=None):
    """blocks: [(name bytes, [(market, code, name bytes)])]"""
    b = bytearray(2201)
    b[0] = (len(blocks) if count_override is None else count_override) & 0xFF
    entries = bytearray()
    for k, (name, members) in enumerate(blocks):
        b[1 + 20 * k:1 + 20 * k + len(name)] = name
        struct.pack_into("<h", b, 2001 + 2 * k, len(members))
        for market, code, sname in members:
            e = bytearray(15)
            e[0] = market & 0xFF
            e[1:7] = code
            e[7:7 + len(sname)] = sname
            entries += e
    return bytes(b + entries)


def block_header(flags, size_mode, raw, day_mode, period, price, shares, volume, inflow):
    return struct.pack("<BBiBBffff", flags, size_mode, raw, day_mode, period, price, shares,
                       volume, inflow)


gbk = lambda s: s.encode("gbk")
three = block_list([
    (gbk("银行"), [(1, b"600000", gbk("浦发银行")), (0, b"000001", gbk("平安银行"))]),
    (gbk("空板块"), []),
    (gbk("白酒"), [(1, b"600519", gbk("贵州茅台"))]),
])
write("block_list_fuzz", "three_blocks",
      block_header(0, 0, 0, 0, 2, 10.0, 1e6, 1000.0, 500.0) + three)
write("block_list_fuzz", "rerun_short_write",
      block_header(7, 1, -20, 1, 1, 8.5, 2e6, 300.0, 900.0) + three)
write("block_list_fuzz", "unterminated_lying_counts",
      block_header(2, 2, 0x7FFFFFFF, 2, 0, 1.0, 0.0, 1.0, 1.0) +
      block_list([(b"A" * 20, [(-1, b"ABCDEF", b"12345678")] * 3)], count_override=127)[:2300])
bad_counts = bytearray(block_list([(b"X" * 20, [(5, b"000002", b"N" * 8)]) for _ in range(4)]))
struct.pack_into("<h", bad_counts, 2001, -3)
struct.pack_into("<h", bad_counts, 2003, 30000)
write("block_list_fuzz", "negative_and_huge_counts",
      block_header(1, 0, 0, 4, 2, float("nan"), float("inf"), 5.0, -1.0) + bytes(bad_counts))

# ---- compute_stock_fuzz: header (33 bytes), then day, flow, quote, capital bytes ----

def host_time(y, m, d):
    return struct.pack("<HBBBBB", y, m, d, 0, 0, 0)


def compute_header(flags, zone, start, data_end, end, r, nday, nflow, nquote, ncap):
    return (struct.pack("<BB", flags, zone) + start + data_end + end +
            struct.pack("<iHHBB", r, nday, nflow, nquote, ncap))


def days(offsets, price=10.0):
    out = b""
    for k, off in enumerate(offsets):
        t = struct.pack("<b", off) + b"\0" * 6
        p = price + k * 0.1
        out += t + struct.pack("<fffffff", p, p + 0.2, p - 0.2, p + 0.05, 0.0, 1000.0 + k, 0.0)
    return out


def flows(offsets):
    out = b""
    for k, off in enumerate(offsets):
        out += struct.pack("<b", off) + b"\0" * 67 + struct.pack("<ff", 100.0 + k, 80.0) + b"\0" * 44
    return out


def quote(price):
    return b"\0" * 18 + struct.pack("<f", price) + b"\0" * 81


def capital(shares):
    return b"\0" * 49 + struct.pack("<f", shares) + b"\0" * 148


offs = [o for o in range(-3, 28) if (o % 7) not in (5, 6)]  # weekdays around a month
d, f, q, c = days(offs), flows(offs), quote(12.0), capital(5e7)
# Offsets mode: data end and end 25 days after a Monday start.
write("compute_stock_fuzz", "month_relative",
      compute_header(7, 1, host_time(2024, 6, 3), host_time(25, 0, 0), host_time(25, 0, 0),
                     len(offs), len(d), len(f), len(q), len(c)) + d + f + q + c)
write("compute_stock_fuzz", "same_day_lying_count",
      compute_header(7, 0, host_time(2024, 6, 5), host_time(0, 0, 0), host_time(0, 0, 0),
                     1000, len(d), len(f), len(q), len(c)) + d + f + q + c)
write("compute_stock_fuzz", "dst_midnight_negative_count",
      compute_header(7, 3, host_time(2018, 10, 29), host_time(10, 0, 0), host_time(8, 0, 0),
                     -1, len(d), len(f), len(q), len(c)) + d + f + q + c)
# Berlin leaves summer time on 27 October 2024: the only record, on the start
# date, is the last one of a period whose end has none, decided by comparing
# the start with that record's local midnight.
one = days([0])
write("compute_stock_fuzz", "dst_month_last_record_on_start",
      compute_header(7, 2, host_time(2024, 10, 28), host_time(3, 0, 0), host_time(3, 0, 0),
                     1, len(one), len(f), len(q), len(c)) + one + f + q + c)
# Sao Paulo's summer time began at midnight on 4 November 2018: that day has
# no local midnight.
write("compute_stock_fuzz", "dst_missing_midnight",
      compute_header(7, 3, host_time(2018, 11, 4), host_time(3, 0, 0), host_time(2, 0, 0),
                     2, len(d), len(f), len(q), len(c)) + d + f + q + c)
write("compute_stock_fuzz", "raw_dates_reversed",
      compute_header(0, 2, host_time(2024, 7, 1), host_time(2024, 6, 1), host_time(2024, 13, 40),
                     5, len(d), len(f), len(q), len(c)) + d + f + q + c)

# ---- market_dir_fuzz: stocks, blocks, days, flows separated by NUL ----

stocks = ("market,code,name,price,float_shares\n"
          "1,600000,浦发银行,8.5,29352000000\n"
          "0,000001,\"平安,银行\",11.2,19405000000\n"
          "0,300750,宁德时代,180.25,0\n")
blocks = ("block,market,code\n"
          "银行,1,600000\n"
          "银行,0,000001\n"
          "新能源汽车产业链板块,0,300750\n")
day_rows = ["market,code,date,open,high,low,close,volume,amount"]
flow_rows = ["market,code,date,in_volume,out_volume"]
for day in ("2024-06-24", "2024-06-25", "2024-06-26", "2024-06-27", "2024-06-28"):
    day_rows.append(f"1,600000,{day},8.4,8.6,8.3,8.5,120000,1020000")
    day_rows.append(f"0,000001,{day},11,11.3,10.9,11.2,90000,1008000")
    flow_rows.append(f"1,600000,{day},30000,20000")
    flow_rows.append(f"0,300750,{day},5000,7000.5")
dir_seed = "\0".join([stocks, blocks, "\n".join(day_rows) + "\n", "\n".join(flow_rows) + "\n"])
write("market_dir_fuzz", "small_market", dir_seed.encode("utf-8"))
write("market_dir_fuzz", "bad_number",
      dir_seed.replace("8.3,8.5", "8.3,x8").encode("utf-8"))
write("market_dir_fuzz", "columns_reordered_no_flows",
      ("code,market,float_shares,price,name\n600000,1,1e9,3,甲\n\0"
       "market,code,block\n1,600000,乙\n\0"
       "date,market,code,open,high,low,close,volume,amount\n2024-02-29,1,600000,1,1,1,1,1,1\n"
       ).encode("utf-8"))

# ---- report_args_fuzz: two bytes of local date offset, then NUL-separated arguments ----

def args(offset, *argv):
    return struct.pack("<h", offset) + "\0".join(argv).encode("utf-8")


write("report_args_fuzz", "synthetic_period", args(0, "--synthetic", "42", "--period", "3"))
write("report_args_fuzz", "market_range",
      args(-30, "--market", "/tmp/m", "--start", "2024-02-01", "--end", "2024-02-29",
           "--today", "2024-03-01"))
write("report_args_fuzz", "reversed_range",
      args(5, "--synthetic", "4294967295", "--start", "2024-06-02", "--end", "2024-06-01"))
write("report_args_fuzz", "period_and_dates",
      args(1, "--synthetic", "1", "--period", "5", "--today", "1900-01-01", "--start",
           "2024-01-01"))
write("report_args_fuzz", "byte_order_mark",
      args(0, "--bom", "--market", "/tmp/m", "--period", "0"))
write("report_args_fuzz", "help_after_options",
      args(0, "--synthetic", "1", "--help", "--verbose"))
write("report_args_fuzz", "help_as_a_value",
      args(0, "--market", "--help", "--period", "1", "--bom"))
write("report_args_fuzz", "daily_one_block",
      args(0, "--daily", "--synthetic", "3", "--period", "2", "--block", "银行"))
write("report_args_fuzz", "block_without_daily",
      args(0, "--synthetic", "3", "--period", "2", "--block", "银行"))

# ---- window_settings_fuzz: the bytes of a settings file ----

write("window_settings_fuzz", "full",
      b"[Window]\ndisplay=0\nleft=130\ntop=90\nright=1030\nbottom=730\nmaximised=1\n\n"
      b"[Query]\nperiod=6\nindicator=1\nstart=20240109\nend=20240311\n\n"
      b"[BlockGrid]\nsort_column=3\nsort_ascending=1\nwidths=90,60,70\n\n"
      b"[StockGrid]\nsort_column=-1\nsort_ascending=0\n")
write("window_settings_fuzz", "bom_crlf_damage",
      b"\xef\xbb\xbf[Query]\r\nperiod=99999999999\r\nperiod=2\r\nstart=20230229\r\n"
      b"[Window]\r\nleft=5\r\nright=1\r\n[StockGrid]\r\nwidths=10,,2001\r\n")
write("window_settings_fuzz", "trading_days_share",
      b"[Query]\nperiod=9\nindicator=4\n[Query]\nperiod=12\nindicator=5\nperiod=11\n")
