// The game's saved classes as a .NET program declares them, for checking our
// save and promotion files against .NET's own BinaryFormatter. Built at test
// time as Assembly-CSharp.exe so the library name in the files resolves to it.
//
//   write-save OUT        the full test record, lists at exact capacity
//   write-save-grown OUT  the same record with lists grown by Add (spare
//                         capacity, null slots) and StarListMultiPlayer null
//   write-promo OUT       the test promotion state
//   roundtrip KIND IN OUT read IN (KIND save or promo: its root must be that
//                         class) and write what was read to OUT
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class PlayerCar {
    public int ID;
    public int UnlockPrice;
    public int UpgradePrice;
    public int UpgradeLevel;
    public float Speed;
    public float Acceleration;
    public float Control;
    public float N2O;
    public bool isLocked;
    public bool isFullyUpgraded;
    public float brake;
    public float SpeedLevel;
    public float handlingLevel;
    public float brakinglevel;
    public int WheelIndex;
    public int SelectedColor;
}

[Serializable]
public class PlayerEnvironment {
    public int ID;
    public int UnlockPrice;
    public bool isLocked;
}

[Serializable]
public class PlayerDataSerializeable {
    public int PlayerGold = 10000;
    public int PlayerCash = 100000;
    public int Rank = 1;
    public int xpoints;
    public List<PlayerCar> CarsList;
    public List<int> StarsList;
    public List<int> StarListStunt;
    public List<int> StarListChallenge;
    public List<int> StarListmegaRamp;
    public List<int> StarListMultiPlayer;
    public List<PlayerEnvironment> envioronmentList;
    public int CurrentSelectedVehicle = 1;
    public int CurrentMode = 1;
    public int CurrentEnvironment = 1;
    public int SelectedControl;
    public bool isSoundOn = true;
    public bool isPromoClicked;
    public bool isHighQuality;
    public int currentSelectLevel = 1;
    public int CurrentSelectStuntLevel = 1;
    public int CurrentSelectMultiLevel = 1;
    public int CurrentSelectChallengeLevel = 1;
    public int CurrentSelectMegaRampLevel = 1;
    public bool isRateUSDone;
    public bool isNotFirstTime;
    public int LastUnlockedLevel = 1;
    public int LastUnlockedLevelStuntMode = 1;
    public int LastUnlockedChalllengeLevel = 1;
    public int LastUnlockedLevelMegaRamp = 1;
    public int LastUnlockedLevelMultiPlayer = 1;
    public bool isAutoAssistDisabled;
    public float BestTime = 500000f;
}

[Serializable]
public class PromoDataSerializeableScript {
    public int Id;
    public string gameLink;
    public bool isPromoClicked;
}

[Serializable]
public class PromoDataSrialized {
    public List<PromoDataSerializeableScript> PromoListList = new List<PromoDataSerializeableScript>();
}

public static class Interop {
    // Same values as the C++ tests' full record.
    static PlayerCar Car(int id, bool locked) {
        var c = new PlayerCar();
        c.ID = id;
        c.UnlockPrice = 1000 * id;
        c.UpgradePrice = 250 * id;
        c.UpgradeLevel = id % 3;
        c.Speed = 0.5f + id;
        c.Acceleration = 0.25f * id;
        c.Control = 3.75f;
        c.N2O = 1.0f / id;
        c.isLocked = locked;
        c.isFullyUpgraded = id == 2;
        c.brake = 0.125f;
        c.WheelIndex = id;
        c.SelectedColor = 7 - id;
        return c;
    }

    static List<T> NewList<T>(bool exact, int count) {
        return exact ? new List<T>(count) : new List<T>();
    }

    static PlayerDataSerializeable FullRecord(bool exact) {
        var r = new PlayerDataSerializeable();
        r.PlayerGold = 1234;
        r.PlayerCash = 56789;
        r.Rank = 4;
        r.xpoints = 4321;
        r.CarsList = NewList<PlayerCar>(exact, 5);
        for (int i = 1; i <= 5; ++i) r.CarsList.Add(Car(i, i > 2));
        var lists = new List<int>[5];
        for (int list = 0; list < 5; ++list) {
            lists[list] = NewList<int>(exact, 25);
            for (int i = 0; i < 25; ++i) lists[list].Add((i * 7 + list) % 4);
        }
        r.StarsList = lists[0];
        r.StarListStunt = lists[1];
        r.StarListChallenge = lists[2];
        r.StarListmegaRamp = lists[3];
        r.StarListMultiPlayer = exact ? lists[4] : null;
        r.envioronmentList = NewList<PlayerEnvironment>(exact, 3);
        r.envioronmentList.Add(new PlayerEnvironment { ID = 1, UnlockPrice = 0, isLocked = false });
        r.envioronmentList.Add(new PlayerEnvironment { ID = 2, UnlockPrice = 5000, isLocked = true });
        r.envioronmentList.Add(new PlayerEnvironment { ID = 3, UnlockPrice = 12000, isLocked = true });
        r.CurrentSelectedVehicle = 2;
        r.CurrentMode = 1;
        r.CurrentEnvironment = 2;
        r.SelectedControl = 1;
        r.isSoundOn = false;
        r.isPromoClicked = true;
        r.isHighQuality = true;
        r.currentSelectLevel = 7;
        r.CurrentSelectStuntLevel = 3;
        r.CurrentSelectMultiLevel = 2;
        r.CurrentSelectChallengeLevel = 5;
        r.CurrentSelectMegaRampLevel = 4;
        r.isRateUSDone = true;
        r.isNotFirstTime = true;
        r.LastUnlockedLevel = 8;
        r.LastUnlockedLevelStuntMode = 3;
        r.LastUnlockedChalllengeLevel = 6;
        r.LastUnlockedLevelMegaRamp = 4;
        r.LastUnlockedLevelMultiPlayer = 2;
        r.isAutoAssistDisabled = true;
        r.BestTime = 61.5f;
        return r;
    }

    static PromoDataSrialized Promo() {
        var p = new PromoDataSrialized();
        p.PromoListList = new List<PromoDataSerializeableScript>(3);
        p.PromoListList.Add(new PromoDataSerializeableScript { Id = 1, gameLink = "https://example.com/a?id=1", isPromoClicked = false });
        p.PromoListList.Add(new PromoDataSerializeableScript { Id = 2, gameLink = "https://example.com/\u00e9t\u00e9", isPromoClicked = true });
        p.PromoListList.Add(new PromoDataSerializeableScript { Id = 2, gameLink = "", isPromoClicked = false });
        return p;
    }

    static void Write(string path, object graph) {
        using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, graph);
    }

    public static int Main(string[] args) {
        try {
            switch (args[0]) {
                case "write-save": Write(args[1], FullRecord(true)); return 0;
                case "write-save-grown": Write(args[1], FullRecord(false)); return 0;
                case "write-promo": Write(args[1], Promo()); return 0;
                case "roundtrip": {
                    object graph;
                    using (var f = File.OpenRead(args[2])) graph = new BinaryFormatter().Deserialize(f);
                    Type expected = args[1] == "save" ? typeof(PlayerDataSerializeable) : typeof(PromoDataSrialized);
                    if (graph.GetType() != expected) {
                        Console.Error.WriteLine("root is " + graph.GetType());
                        return 2;
                    }
                    Write(args[3], graph);
                    return 0;
                }
            }
            Console.Error.WriteLine("unknown command " + args[0]);
            return 1;
        } catch (Exception e) {
            Console.Error.WriteLine(e);
            return 3;
        }
    }
}
