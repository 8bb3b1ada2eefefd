#!/usr/bin/env python3
"""The owner's login and password reset beside strangers, and an account flood, against a
fresh reefledger-server with an outbox on loopback: prints the answers' codes.
    bench/server_owner_probe.py [SERVER_BINARY]   (default build/default/server/reefledger-server)
Strangers come from other loopback addresses (curl --interface)."""
import base64, glob, json, os, re, subprocess, sys, tempfile, time, urllib.parse
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = sys.argv[1] if len(sys.argv) > 1 else ROOT + "/build/default/server/reefledger-server"
W = tempfile.mkdtemp(prefix="harden-owner.")
subprocess.run([ROOT + "/scripts/make-dev-cert", W + "/cert"], capture_output=True)
err = open(W + "/err", "w")
srv = subprocess.Popen([BIN, "--data-dir", W + "/data", "--tls-cert", W + "/cert/server.pem",
                        "--tls-key", W + "/cert/server.key", "--account-port", "0", "--log-port", "0"],
                       stderr=err)
port = None
for _ in range(100):
    m = re.search(r"account server on [^:]*:(\d+)", open(W + "/err").read())
    if m: port = m.group(1); break
    time.sleep(0.1)

def call(cmd, fields, frm="127.0.0.1"):
    q = urllib.parse.quote(json.dumps(fields, separators=(",", ":")))
    out = subprocess.run(["curl", "-s", "-m", "20", "--interface", frm, "--cacert", W + "/cert/ca.pem",
                          f"https://127.0.0.1:{port}/{cmd}?{q}"], capture_output=True, text=True).stdout
    try: return json.loads(out)["code"]
    except Exception: return "no answer"

def codes():
    time.sleep(1.5)
    found = []
    for f in sorted(glob.glob(W + "/data/outbox/*")):
        body = base64.b64decode(open(f).read().split("\n\n", 1)[1]).decode()
        m = re.findall(r"\b(\d{6})\b", body)
        if m: found.append(m[0])
    return found

owner = {"email": "owner@bench.test", "passWord": "owner pw"}
print("login as the owner:", call("creatRole", owner))
# 60 wrong guesses from 12 addresses, then the owner from its known address and from a new one.
for i in range(60):
    call("creatRole", {"email": owner["email"], "passWord": f"guess {i}"}, f"127.0.3.{1 + i % 12}")
print("after 60 guesses from 12 addresses: the owner's login from its address:",
      call("creatRole", owner), "; from a new address:", call("creatRole", owner, "127.0.3.99"))
# Reset: the owner asks, a stranger asks, the owner uses the first code mailed.
print("the owner's code request:", call("RequestVerificationCode", {"email": owner["email"], "Language": "EN"}))
first = codes()
print("a stranger's code request for the owner's address:",
      call("RequestVerificationCode", {"email": owner["email"], "Language": "EN"}, "127.0.4.1"))
print("the owner's first mailed code:",
      call("modifyPassword", {"email": owner["email"], "verificationCode": first[0] if first else "000000",
                              "passWord": "new pw"}))
# Five strangers ask, then the owner asks again.
for i in range(5):
    call("RequestVerificationCode", {"email": owner["email"], "Language": "EN"}, f"127.0.4.{10 + i}")
print("after 5 strangers' requests, the owner's own request:",
      call("RequestVerificationCode", {"email": owner["email"], "Language": "EN"}))
# An account flood from one address.
made = sum(call("creatRole", {"email": f"flood{i}@bench.test", "passWord": "pw"}, "127.0.5.1") == "200"
           for i in range(40))
print(f"accounts made by one address out of 40 asked: {made}")
srv.terminate(); srv.wait()
subprocess.run(["rm", "-rf", W])
