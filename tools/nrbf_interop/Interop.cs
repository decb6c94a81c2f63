// Interop: .NET's own BinaryFormatter (under mono) reading and writing the game's record files, so
// the C++ serializer is checked against a conforming implementation nobody here wrote. The sample
// classes and values mirror tests/engine/serialization/sample_records.h; the game's records follow.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum Mood { Calm = 0, Busy = 3 }

public struct Vector3 { public float x, y, z; public Vector3(float x, float y, float z) { this.x = x; this.y = y; this.z = z; } }
public struct Quaternion { public float x, y, z, w; public Quaternion(float x, float y, float z, float w) { this.x = x; this.y = y; this.z = z; this.w = w; } }

class Vector3Surrogate : ISerializationSurrogate {
  public void GetObjectData(object o, SerializationInfo info, StreamingContext c) {
    var v = (Vector3)o; info.AddValue("x", v.x); info.AddValue("y", v.y); info.AddValue("z", v.z);
  }
  public object SetObjectData(object o, SerializationInfo info, StreamingContext c, ISurrogateSelector s) {
    return new Vector3(info.GetSingle("x"), info.GetSingle("y"), info.GetSingle("z"));
  }
}

class QuaternionSurrogate : ISerializationSurrogate {
  public void GetObjectData(object o, SerializationInfo info, StreamingContext c) {
    var q = (Quaternion)o; info.AddValue("x", q.x); info.AddValue("y", q.y); info.AddValue("z", q.z); info.AddValue("w", q.w);
  }
  public object SetObjectData(object o, SerializationInfo info, StreamingContext c, ISurrogateSelector s) {
    return new Quaternion(info.GetSingle("x"), info.GetSingle("y"), info.GetSingle("z"), info.GetSingle("w"));
  }
}

public class Owner {
  [Serializable] public class Leaf {
    public int id; public string label; public Vector3 at;
    public Leaf(int id, string label, Vector3 at) { this.id = id; this.label = label; this.at = at; }
  }
}

[Serializable] public class Everything {
  public int i; public long big; public float f; public double d; public bool b; public string s; public Mood mood;
  public Vector3 v; public Quaternion q = new Quaternion(0, 0, 0, 1); public Owner.Leaf leaf = new Owner.Leaf(0, "", new Vector3());
  public List<int> ints = new List<int>(); public List<float> floats = new List<float>(); public List<bool> bools = new List<bool>();
  public List<string> strings = new List<string>(); public List<Vector3> points = new List<Vector3>();
  public List<Quaternion> rotations = new List<Quaternion>(); public List<Owner.Leaf> leaves = new List<Owner.Leaf>();
}

// The bought-items record, also timed beside the C++ benchmark.
[Serializable] public class ItemSavingProps {
  public bool positionSaved; public int mainCatId, subCatId, itemId; public bool isInBox; public int itemCount;
  public int placedAreaId = -1, itemUniqueId = -1, machineBalance; public bool isPlacedRight, isXpGiven;
  public Vector3 itemPosition; public Quaternion itemRotation = new Quaternion(0, 0, 0, 1); public Quaternion itemScale;
}
[Serializable] public class PurchasedItemsData { public List<ItemSavingProps> savedItems = new List<ItemSavingProps>(); }

// Every record the game saves, member for member as the C++ records describe them.
[Serializable] public class GameData {
  public int currentDay; public float currentTime; public bool superStoreOpenStatus, bankOpenStatus; public int tutorialBuild;
  public string bankName;
}
[Serializable] public class PlayerData {
  public string playerName; public int playerCash, playerBlitz, playerXP, playerLevel, playerOrderRecieveCount, playerRewardGivenState;
  public int selectedQualitySettings, selectedLanguage, playerTotalSpending; public bool qualityPnlDisplayed, initialLocalizationSet;
  public Vector3 playerPosition; public Quaternion playerRotation; public string utcforwelcomebackreward;
}
public class BankManager {
  [Serializable] public class BankSavableData {
    public bool isBankReady, openStatus, isDoorOpen, isBankPurchased; public int mopTrashCounter, dustBinTrashCounter, bankStatus;
    public int bankTutorialValue, OpenAccCustomerServed; public bool CounterReadyForCashierOfficer, CounterReadyForTeller;
    public bool CounterReadyForOpOfficer; public int TotalCustomerServed, accountOpenFee;
    public List<int> activeCountersIndex, floorTilesTextureIds, wallTilesTextureIds;
  }
}
[Serializable] public class SafePlacedItemData { public int safePointIndex; public bool isOccupied; public Vector3 position; public Quaternion rotation; public Vector3 scale; }
[Serializable] public class BankSafeData { public int safeIndex; public List<SafePlacedItemData> placedItems; }
[Serializable] public class MoneyBoxPlacedItemData { public int trayIndex; public bool isOccupied; public Vector3 position; public Quaternion rotation; public Vector3 scale; }
[Serializable] public class MoneyBoxData { public int moneyBoxIndex; public List<MoneyBoxPlacedItemData> placedItems; }
[Serializable] public class CardMachineData { public string machineID; public bool machineDamaged; }
[Serializable] public class BankLockerData { public int lockerIndex; public bool isOccupied; public Vector3 position; public Quaternion rotation; public Vector3 scale; }
public class BankLockerManager {
  [Serializable] public class LockerSavableData {
    public List<BankSafeData> bankSafeData; public List<MoneyBoxData> savedMoneyBoxes; public List<CardMachineData> savedCardMachines;
    public List<BankLockerData> bankLockerData;
  }
}
[Serializable] public class EmployeeSavableData {
  public int employeeType, employeeId, employeeState, workPointIndex; public float remDutyTime; public int departmentID; public bool isPermanent;
}
[Serializable] public class EmplayeesSaveData { public List<EmployeeSavableData> savedEmployees; }
public enum LoanType { Personal = 0, Auto = 1, Mortgage = 2, Student = 3, Business = 4 }
[Serializable] public class CustomerLoanRecord {
  public string customerName, customerID; public LoanType loanType; public float loanValue; public int paymentMonths; public float paymentPerMonth;
  public string paymentPlan; public float personalIncome;
}
[Serializable] public class CustomerLoanRecordData { public List<CustomerLoanRecord> customerLoanRecords; }
[Serializable] public class TutorialSavableArea { public string areaId; public bool isTutorialCompleted, canShowAreaTutorial; public List<string> taskIds; }
[Serializable] public class TutorialSavable { public int tutorialBuildIndex; public List<TutorialSavableArea> areas; }
[Serializable] public class ManagerRoomSaveableData { public bool isManagerRoomPurchased; }
[Serializable] public class SuperStoreItems { public int catId, subCatId, itemId, rackId, rackPlaceId; public float sellingPrice; }
[Serializable] public class StoreRacksData { public int catId, subCatId, itemId; }
[Serializable] public class SuperStoreSavableData {
  public bool openStatus, isStorePurchased; public int trashPickedCounter, dustRemovedCounter, doorWoodsRemovedCounter;
  public bool initialRacksAssigned; public List<SuperStoreItems> placedItems; public List<StoreRacksData> placedRacks;
  public List<int> activeCountersIndex, activeExpensionIndex;
}

public static class Interop {
  const string Localization = "key\tEnglish\nhello\tGrüße";

  static BinaryFormatter Formatter() {
    var selector = new SurrogateSelector();
    var all = new StreamingContext(StreamingContextStates.All);
    selector.AddSurrogate(typeof(Vector3), all, new Vector3Surrogate());
    selector.AddSurrogate(typeof(Quaternion), all, new QuaternionSurrogate());
    return new BinaryFormatter { SurrogateSelector = selector };
  }

  static Everything Filled() {
    var e = new Everything {
      i = -123456, big = 9000000000L, f = 0.1f, d = -2.5e300, b = true, s = "Grüße, 银行", mood = Mood.Busy,
      v = new Vector3(0, 1.5f, -2), q = new Quaternion(0, 0, 0, 1), leaf = new Owner.Leaf(7, "seven", new Vector3(1, 2, 3)),
    };
    e.ints.AddRange(new[] { 1, -2, 2147483647 });
    e.floats.AddRange(new[] { 0.25f, -0.0f, 3.4028235e38f });
    e.bools.AddRange(new[] { true, false, true });
    e.strings.AddRange(new[] { "a", "", "long text with spaces" });
    e.points.Add(new Vector3(1, 2, 3)); e.points.Add(new Vector3(-1, -2, -3));
    e.rotations.Add(new Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
    e.leaves.Add(new Owner.Leaf(1, "one", new Vector3(0, 0, 1))); e.leaves.Add(new Owner.Leaf(2, "two", new Vector3(0, 1, 0)));
    return e;
  }

  static string Bits(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }
  static string Dump(Vector3 v) { return Bits(v.x) + "," + Bits(v.y) + "," + Bits(v.z); }
  static string Dump(Quaternion q) { return Bits(q.x) + "," + Bits(q.y) + "," + Bits(q.z) + "," + Bits(q.w); }
  static string Dump(Owner.Leaf l) { return l.id + ":" + l.label + ":" + Dump(l.at); }
  static string Dump<T>(List<T> list, Func<T, string> one) { var parts = new List<string>(); foreach (var x in list) parts.Add(one(x)); return "[" + string.Join(";", parts) + "]"; }

  static string Dump(Everything e) {
    var sb = new StringBuilder();
    sb.Append(e.i).Append('|').Append(e.big).Append('|').Append(Bits(e.f)).Append('|').Append(BitConverter.DoubleToInt64Bits(e.d))
      .Append('|').Append(e.b).Append('|').Append(e.s).Append('|').Append(e.mood).Append('|').Append(Dump(e.v)).Append('|').Append(Dump(e.q))
      .Append('|').Append(Dump(e.leaf)).Append('|').Append(Dump(e.ints, x => x.ToString())).Append(Dump(e.floats, Bits))
      .Append(Dump(e.bools, x => x.ToString())).Append(Dump(e.strings, x => x)).Append(Dump(e.points, Dump))
      .Append(Dump(e.rotations, Dump)).Append(Dump(e.leaves, Dump));
    return sb.ToString();
  }

  static object ReadFile(string path) { using (var f = File.OpenRead(path)) return Formatter().Deserialize(f); }
  static void WriteFile(string path, object graph) { using (var f = File.Create(path)) Formatter().Serialize(f, graph); }

  static int Read(string dir) {
    string expected = Dump(Filled()), got = Dump((Everything)ReadFile(Path.Combine(dir, "Everything.meta")));
    if (got != expected) { Console.Error.WriteLine("Everything differs:\n got      " + got + "\n expected " + expected); return 1; }
    expected = Dump(new Everything()); got = Dump((Everything)ReadFile(Path.Combine(dir, "Defaults.meta")));
    if (got != expected) { Console.Error.WriteLine("Defaults differ:\n got      " + got + "\n expected " + expected); return 1; }
    var text = (string)ReadFile(Path.Combine(dir, "Localization.meta"));
    if (text != Localization) { Console.Error.WriteLine("Localization differs: " + text); return 1; }
    var items = (PurchasedItemsData)ReadFile(Path.Combine(dir, "PurchasedItems.meta"));
    if (items.savedItems.Count != 3 || items.savedItems[2].itemId != 2 || items.savedItems[2].itemPosition.z != -2 ||
        items.savedItems[2].itemRotation.y != 0.7071068f || items.savedItems[2].placedAreaId != -1) {
      Console.Error.WriteLine("PurchasedItems differs"); return 1;
    }
    Console.WriteLine("mono read every file");
    return 0;
  }

  static PurchasedItemsData Items(int count) {
    var data = new PurchasedItemsData();
    for (int n = 0; n < count; ++n) {
      data.savedItems.Add(new ItemSavingProps { mainCatId = n % 7, subCatId = n % 3, itemId = n, itemCount = 12, machineBalance = n * 10,
        isPlacedRight = true, itemPosition = new Vector3(n, 0.5f, -n), itemRotation = new Quaternion(0, 0.7071068f, 0, 0.7071068f) });
    }
    return data;
  }

  static int Write(string dir) {
    WriteFile(Path.Combine(dir, "Everything.meta"), Filled());
    WriteFile(Path.Combine(dir, "Defaults.meta"), new Everything());
    WriteFile(Path.Combine(dir, "Localization.meta"), Localization);
    WriteFile(Path.Combine(dir, "PurchasedItems.meta"), Items(3));
    return 0;
  }

  // Mean microseconds per write and per read of the 1,000-item record.
  static int Bench(int rounds) {
    var data = Items(1000);
    var buffer = new MemoryStream();
    Formatter().Serialize(buffer, data);
    buffer.Position = 0;
    Formatter().Deserialize(buffer);  // warms the reader up as the write above warmed the writer
    var watch = Stopwatch.StartNew();
    for (int n = 0; n < rounds; ++n) { var m = new MemoryStream(); Formatter().Serialize(m, data); }
    double write = watch.Elapsed.TotalMilliseconds * 1000 / rounds;
    watch.Restart();
    for (int n = 0; n < rounds; ++n) { buffer.Position = 0; Formatter().Deserialize(buffer); }
    double read = watch.Elapsed.TotalMilliseconds * 1000 / rounds;
    Console.WriteLine("mono_write_us {0:F1}\nmono_read_us {1:F1}\nbytes {2}", write, read, buffer.Length);
    return 0;
  }

  // Reads every record file in DIR as its own class and writes it again under DIR/mono.
  static int Records(string dir) {
    var back = Path.Combine(dir, "mono");
    Directory.CreateDirectory(back);
    foreach (var path in Directory.GetFiles(dir, "*.meta")) {
      try {
        WriteFile(Path.Combine(back, Path.GetFileName(path)), ReadFile(path));
      } catch (Exception e) {
        Console.Error.WriteLine(Path.GetFileName(path) + ": " + e.Message);
        return 1;
      }
    }
    return 0;
  }

  public static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "records") return Records(args[1]);
    if (args.Length == 2 && args[0] == "read") return Read(args[1]);
    if (args.Length == 2 && args[0] == "write") return Write(args[1]);
    if (args.Length == 2 && args[0] == "bench") return Bench(int.Parse(args[1]));
    Console.Error.WriteLine("usage: Larkfield.exe read|write|records DIR | bench ROUNDS");
    return 2;
  }
}
