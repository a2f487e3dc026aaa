// The vehicle records: the rules the passenger form applies while a row is typed, the checks of both record forms
// before a post (with the replaced vehicle and the exemption reason read from a real dossier), the store and the
// deletion that unlinks the leasing contracts and the fixed assets, and the usage periods of a heavy vehicle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "yearend/vehicletaxes/TarifsTVTS.h"
#include "yearend/vehicletaxes/VehiculesTVTS.h"
#include "yearend/vehicletaxes/tests/OutilsTestTVTS.h"

namespace kel {
namespace {

using test_tvts::D;

// A passenger vehicle every check accepts.
TFicheVehiculeTVTS Tourisme() {
  // The other cases start from this record and change one or two fields, so a refusal can be
  // traced to that change. Organisme stays empty, which makes the vehicle an owned one.
  TFicheVehiculeTVTS v;
  v.Immat = "AB-123-CD";
  v.Genre = "VP";
  v.Puissance = 7;
  v.CO2 = 120;
  v.Energie = "E";
  // Ent[0] has two roles: the registration date of an owned vehicle and the start of the first
  // period of a rented one. DatePremier is set to the same day because a first registration after
  // the start of a rental is refused.
  v.Ent[0] = D(1, 3, 2024);
  v.DatePremier = D(1, 3, 2024);
  return v;
}
// A rented one, first period 1 to 30 March.
TFicheVehiculeTVTS Loue(int JourFin = 30) {
  TFicheVehiculeTVTS v = Tourisme();
  // A name that is not blank in Organisme is what makes the vehicle a rented one.
  v.Organisme = "LOUEUR";
  v.Sor[0] = D(JourFin, 3, 2024);
  return v;
}
// A heavy vehicle every check accepts.
TFicheVehiculeTVTS Lourd() {
  TFicheVehiculeTVTS v;
  // Marchandise sends the record to the heavy-vehicle checks when EnregistrerVehiculeTVTS saves
  // it.
  v.Marchandise = true;
  v.Immat = "PL-1";
  v.Genre = "I";
  v.Poids = 19;
  v.Essieux = "2";
  // The first registration in France is filled here because ControlerSaisieLourd refuses an empty
  // one and does not complete it itself.
  v.Ent[0] = v.DatePremier = v.DatePremierFrance = D(1, 1, 2020);
  return v;
}

TEST(VehiculesTVTS, ExonerationDesLocationsCourtes) {
  TFicheVehiculeTVTS v = Loue(30);
  // The function returns whether it changed the record. From 1 to 30 March is 30 days with both
  // ends counted, short enough for the exemption with reason 6.
  EXPECT_TRUE(ExonerationLocationCourte(v, true));
  EXPECT_TRUE(v.Exonere);
  EXPECT_EQ(v.Motif, 6);
  // 31 days inclusive: the reason-6 exemption goes; another reason stays.
  v.Sor[0] = D(31, 3, 2024);
  EXPECT_TRUE(ExonerationLocationCourte(v, true));
  EXPECT_FALSE(v.Exonere);
  EXPECT_EQ(v.Motif, 0);
  v.Exonere = true;
  v.Motif = 3;
  // The rental still lasts 31 days, but only an exemption with reason 6 is withdrawn. Reason 3 was
  // entered for another cause, so nothing changes and the result is false.
  EXPECT_FALSE(ExonerationLocationCourte(v, true));
  EXPECT_EQ(v.Motif, 3);
  // No reason 6 in the firm's list, an owned vehicle or no end: nothing.
  TFicheVehiculeTVTS sans = Loue(30), possede = Loue(30), ouverte = Loue(30);
  // An Organisme made only of blanks counts as empty, so this vehicle is treated as owned.
  possede.Organisme = "  ";
  ouverte.Sor[0] = 0;
  for (TFicheVehiculeTVTS* w : {&sans, &possede, &ouverte}) {
    // The second argument tells whether reason 6 exists in the firm's list. The comparison makes
    // it false for sans alone; the two others fail on their own data.
    EXPECT_FALSE(ExonerationLocationCourte(*w, w != &sans));
    EXPECT_FALSE(w->Exonere);
  }
}

TEST(VehiculesTVTS, WLTPSelonLaPremiereMiseEnCirculation) {
  // Avant and Apres are the WLTP flag before and after the call, while Active is the value
  // returned, whether the flag can be used for this vehicle.
  struct Cas {
    const char* Genre;
    TDateTime Premier;
    bool Avant;
    TEtatLigneTVTS Etat;
    bool Active, Apres;
  };
  // The limit is 1 March 2020. A "VP" or "CTTE" registered that day gets the flag even when it was
  // false, and one registered the day before, or without a date, loses it. A "CAM" loses it
  // whatever its date. For a "VASP" the flag is open to choice, so editing keeps the value found
  // while an insertion starts from false.
  const Cas cas[] = {
      {"VP", D(1, 3, 2020), false, TEtatLigneTVTS::Edition, true, true},
      {"CTTE", D(1, 3, 2020), false, TEtatLigneTVTS::Insertion, true, true},
      {"VP", D(29, 2, 2020), true, TEtatLigneTVTS::Edition, false, false},
      {"VP", 0, true, TEtatLigneTVTS::Edition, false, false},
      {"CAM", D(1, 6, 2021), true, TEtatLigneTVTS::Edition, false, false},
      // Browsing changes nothing.
      {"VP", D(29, 2, 2020), true, TEtatLigneTVTS::Consultation, false, true},
      // A VASP keeps a true flag only while edited.
      {"VASP", D(1, 6, 2021), true, TEtatLigneTVTS::Edition, true, true},
      {"VASP", D(1, 6, 2021), false, TEtatLigneTVTS::Edition, true, false},
      {"VASP", D(1, 6, 2021), true, TEtatLigneTVTS::Insertion, true, false},
  };
  for (const Cas& c : cas) {
    TFicheVehiculeTVTS v = Tourisme();
    v.Genre = c.Genre;
    v.DatePremier = c.Premier;
    v.WLTP = c.Avant;
    SCOPED_TRACE(std::string(c.Genre) + " " + DateToStr(c.Premier));
    // GererWLTP must run before the flag is read, as it corrects v in place.
    EXPECT_EQ(GererWLTP(v, c.Etat), c.Active);
    EXPECT_EQ(v.WLTP, c.Apres);
  }
}

TEST(VehiculesTVTS, AbattementsDuSuperethanol) {
  TFicheVehiculeTVTS v = Tourisme();
  v.Superethanol = v.WLTP = true;
  // Without European approval the CO2 value alone decides between the two displays.
  v.Communautaire = false;
  v.CO2 = 200;
  EXPECT_EQ(AbattementAffiche(v, D(31, 12, 2025)), TAbattementAffiche::CO2);
  EXPECT_EQ(CalculerAbattementCO2Super(200), 120);
  // The display and the calculation have different limits. At 268 g the CO2 allowance is still the
  // one shown, but CalculerAbattementCO2Super returns 268 unchanged because it reduces only up to
  // 250. From 269 g the display turns to the power.
  v.CO2 = 268;
  EXPECT_EQ(AbattementAffiche(v, D(31, 12, 2025)), TAbattementAffiche::CO2);
  EXPECT_EQ(CalculerAbattementCO2Super(268), 268);
  v.CO2 = 269;
  EXPECT_EQ(AbattementAffiche(v, D(31, 12, 2025)), TAbattementAffiche::Puissance);
  EXPECT_EQ(CalculerAbattementCV(12), 10);
  EXPECT_EQ(CalculerAbattementCV(13), 13);
  // European approval, registered after 2005 and first registered after May 2004: the CO2 display.
  v.Communautaire = true;
  // CO2 is still 269 from the step above, so with European approval it is the dates, not the 268 g
  // limit, that bring the CO2 display back. One day less on DatePremier switches it to the power.
  v.Ent[0] = D(1, 1, 2006);
  v.DatePremier = D(1, 6, 2004);
  EXPECT_EQ(AbattementAffiche(v, D(31, 12, 2025)), TAbattementAffiche::CO2);
  v.DatePremier = D(31, 5, 2004);
  EXPECT_EQ(AbattementAffiche(v, D(31, 12, 2025)), TAbattementAffiche::Puissance);
  // The vehicle is the same and only the date passed changes: at the end of 2024 no allowance is
  // displayed yet.
  EXPECT_EQ(AbattementAffiche(v, D(31, 12, 2024)), TAbattementAffiche::Aucun);
  v.Superethanol = false;
  EXPECT_EQ(AbattementAffiche(v, D(31, 12, 2025)), TAbattementAffiche::Aucun);
}

TEST(VehiculesTVTS, ClasseALaFermeture) {
  struct Cas {
    const char* Energie;
    TDateTime Premier;
    int CO2;
    bool WLTP, Hybride;
    const char* Classe;
  };
  // Petrol is judged on its date alone: "1" from 2011, "A" before or without a date. Energy "A"
  // gets "E" only when hybrid and low enough in CO2, and the limit depends on the measure: 110 g
  // passes under WLTP but not without it, where 100 g does. The same low figures on a diesel
  // hybrid still give "A".
  const Cas cas[] = {
      {"E", D(1, 6, 2012), 150, false, false, "1"},
      {"E", D(31, 12, 2010), 150, false, false, "A"},
      {"E", 0, 150, false, false, "A"},
      {"A", D(1, 6, 2021), 110, true, true, "E"},
      {"A", D(1, 6, 2021), 110, false, true, "A"},
      {"A", D(1, 6, 2021), 100, false, true, "E"},
      {"A", D(1, 6, 2021), 100, false, false, "A"},
      // An empty first registration still lets the other rules apply.
      {"A", 0, 90, false, true, "E"},
      {"D", D(1, 6, 2021), 90, true, true, "A"},
  };
  for (const Cas& c : cas) {
    TFicheVehiculeTVTS v = Tourisme();
    v.Energie = c.Energie;
    v.DatePremier = c.Premier;
    v.CO2 = c.CO2;
    v.WLTP = c.WLTP;
    v.Bicarburant = c.Hybride;
    // DeterminerClasse returns the class without needing a dossier. The expected classes agree
    // with those CompleterClassesPolluants writes to the table for the same dates and CO2 values.
    EXPECT_EQ(DeterminerClasse(v), c.Classe) << c.Energie << " " << c.CO2;
  }
}

TEST(VehiculesTVTS, EssieuxDesGenresLourds) {
  // The sizes are asserted before the lists are indexed, so that a shorter list stops the test
  // instead of being read past its end.
  ASSERT_EQ(GenresTourisme().size(), 13u);
  EXPECT_EQ(GenresTourisme()[12], std::make_pair(std::string("TRR"), std::string("Tracteur routier")));
  ASSERT_EQ(GenresLourds().size(), 3u);
  EXPECT_EQ(GenresLourds()[1].first, "II");
  // These texts are also what TarifEssieu compares, "4 et plus" included; changing one here
  // without the other would make the tariff fall to zero.
  EXPECT_EQ(EssieuxDuGenre("I").Items, (std::vector<std::string>{"2", "3", "4 et plus"}));
  EXPECT_EQ(EssieuxDuGenre("II").LibellePoids, "Poids (tonnes)             (F.3)");
  EXPECT_EQ(EssieuxDuGenre("III").Items, std::vector<std::string>{"-"});
  // An empty kind is reported through Connu, not by an exception.
  EXPECT_FALSE(EssieuxDuGenre("").Connu);
}

class FichesVehiculesTVTS : public TDossierOuvertMagasinTest {
protected:
  // The fixed-asset base is opened as well because deleting a vehicle also updates
  // IMMOBILISATIONS. The class does not derive from TDossierTVTS, so no revision date or journal
  // is set up for these tests.
  FichesVehiculesTVTS() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {}
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // An accepted record gives an empty string, so a single comparison covers both acceptance and
  // the exact refusal.
  static std::string Message(const std::optional<TRefusTVTS>& R) { return R ? R->Message : std::string(); }
};

TEST_P(FichesVehiculesTVTS, ControlesDuVehiculeDeTourisme) {
  ASSERT_TRUE(Ouvert());
  // Reason 6 is the only one inserted. That is why an exemption with reason 2 is refused as having
  // no reason while reason 6 passes.
  KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO MOTIF_EXONERATION_TOURISME (MET_ID, MET_LIBELLE) VALUES (6, "
                                       "\"Location de courte durée\")");
  // Changer is a plain function pointer, which a lambda without capture converts to. Champ and
  // Periode are compared only for refused cases; the values in accepted rows are fillers.
  struct Cas {
    const char* Nom;
    void (*Changer)(TFicheVehiculeTVTS&);
    const char* Message;
    TChampTVTS Champ;
    int Periode;
  };
  // Periode counts from 1 while Ent and Sor count from 0, and 0 means that the refusal concerns no
  // period. The period designated is not always the one named: with the third filled and the
  // second empty, the message speaks of the second but the field is that of the third. A second
  // period starting on 9 March is refused because the first ends on the 10th.
  const Cas cas[] = {
      {"accepté", [](TFicheVehiculeTVTS&) {}, "", TChampTVTS::Immat, 0},
      {"sans immatriculation", [](TFicheVehiculeTVTS& v) { v.Immat.clear(); }, "N° d'immatriculation non renseignée !",
       TChampTVTS::Immat, 0},
      {"1ère mise après la location", [](TFicheVehiculeTVTS& v) { v.Organisme = "L"; v.Sor[0] = v.Ent[0]; v.DatePremier = D(2, 3, 2024); },
       "La date de 1ère immatriculation est supérieure à la date de début de la première période de location !",
       TChampTVTS::DatePremier, 0},
      {"cédé avant l'immatriculation", [](TFicheVehiculeTVTS& v) { v.Sor[0] = D(28, 2, 2024); },
       "La date de cession est antérieure à la date d’immatriculation !", TChampTVTS::Immat, 0},
      {"sans puissance", [](TFicheVehiculeTVTS& v) { v.Puissance = 0; }, "Puissance fiscale non renseignée !",
       TChampTVTS::Puissance, 0},
      {"location sans début", [](TFicheVehiculeTVTS& v) { v.Organisme = "L"; v.Ent[0] = 0; },
       "Début de 1ère période non renseigné !", TChampTVTS::Ent, 1},
      {"CO2 vide", [](TFicheVehiculeTVTS& v) { v.CO2.reset(); v.Communautaire = true; }, "Niveau de CO2 non renseigné !",
       TChampTVTS::CO2, 0},
      {"CO2 vide, énergie Autres", [](TFicheVehiculeTVTS& v) { v.CO2.reset(); v.Energie = "A"; }, "", TChampTVTS::Immat, 0},
      {"3ème période sans la 2ème", [](TFicheVehiculeTVTS& v) { v.Organisme = "L"; v.Sor[0] = D(10, 3, 2024); v.Ent[2] = D(1, 5, 2024); v.Sor[2] = D(2, 5, 2024); },
       "2ème période non renseignée !", TChampTVTS::Ent, 3},
      {"2ème période avant la 1ère", [](TFicheVehiculeTVTS& v) { v.Organisme = "L"; v.Sor[0] = D(10, 3, 2024); v.Ent[1] = D(9, 3, 2024); v.Sor[1] = D(12, 3, 2024); },
       "2ème période inférieure à 1ère période !", TChampTVTS::Ent, 2},
      {"2ème période sans fin", [](TFicheVehiculeTVTS& v) { v.Organisme = "L"; v.Sor[0] = D(10, 3, 2024); v.Ent[1] = D(11, 3, 2024); },
       "Fin de 2eme période non renseignée !", TChampTVTS::Sor, 2},
      {"remplace un véhicule sorti après", [](TFicheVehiculeTVTS& v) { v.Remplace = "ANCIEN"; },
       "Problème de chevauchement de date avec le véhicule de remplacement !\r\nLa date de cession du véhicule à "
       "remplacer (ANCIEN au 02/03/2024) est postérieure à la date d'immatriculation du véhicule de remplacement.",
       TChampTVTS::Ent, 1},
      {"remplace un véhicule inconnu", [](TFicheVehiculeTVTS& v) { v.Remplace = "X\" OR 1=1 --"; }, "", TChampTVTS::Immat, 0},
      {"exonéré sans motif", [](TFicheVehiculeTVTS& v) { v.Exonere = true; v.Motif = 2; }, "Motif de l'exonération non renseigné",
       TChampTVTS::Motif, 0},
      {"exonéré motif 6", [](TFicheVehiculeTVTS& v) { v.Exonere = true; v.Motif = 6; }, "", TChampTVTS::Immat, 0},
      {"sans énergie", [](TFicheVehiculeTVTS& v) { v.Energie = " "; v.Communautaire = false; },
       "Type d'énergie du véhicule non renseigné !", TChampTVTS::Energie, 0},
  };
  // The replaced vehicle's last end is its fourth period's, the second period's end being earlier.
  Rev("INSERT INTO TVTS (TVTS_CODE, TVTS_IMMAT, TVTS_SOR1, TVTS_SOR2, TVTS_SOR4) VALUES (90, \"ANCIEN\", "
      "DATESERIAL(2024, 1, 1), DATESERIAL(2024, 4, 1), DATESERIAL(2024, 3, 2))");
  // The end retained for "ANCIEN" is 2 March, that of its fourth period, although its second
  // period carries 1 April: the last period filled counts, not the latest date. The base record
  // enters on 1 March, one day too early, hence the overlap.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TFicheVehiculeTVTS v = Tourisme();
    c.Changer(v);
    // The check works on v itself and can complete it, so each case needs its own fresh record.
    const std::optional<TRefusTVTS> r = VerifierSaisieTourisme(v);
    EXPECT_EQ(Message(r), c.Message);
    if (r) {
      EXPECT_EQ(r->Champ, c.Champ);
      EXPECT_EQ(r->Periode, c.Periode);
    }
    // An empty CO2 is given a value by the check, even in the case where that emptiness is the
    // reason for the refusal.
    EXPECT_TRUE(v.CO2.has_value());
  }
  // The day the replaced vehicle left is accepted.
  TFicheVehiculeTVTS v = Tourisme();
  v.Remplace = "ANCIEN";
  // Both dates move together to 2 March, the day "ANCIEN" left, so that the first registration
  // stays equal to the entry and only the replacement rule is tested.
  v.Ent[0] = v.DatePremier = D(2, 3, 2024);
  EXPECT_EQ(Message(VerifierSaisieTourisme(v)), "");
}

TEST_P(FichesVehiculesTVTS, ControlesDuVehiculeLourd) {
  ASSERT_TRUE(Ouvert());
  struct Cas {
    const char* Genre;
    double Poids;
    const char* Message;
  };
  // The weight is compared after rounding to whole tonnes: 11.4 counts as 11 and is below 12, 11.5
  // counts as 12 and passes. For "III" the threshold is 16, so 15.9 passes and 15.4 does not. 0.4
  // rounds to zero and is reported as missing, not as too light.
  const Cas cas[] = {
      {"I", 11.4, "Poids du véhicule en dessous du seuil 12 t !"},
      {"I", 11.5, ""},
      {"II", 11.4, "Poids du véhicule en dessous du seuil 12 t !"},
      {"III", 15.9, ""},
      {"III", 15.4, "Poids du véhicule en dessous du seuil 16 t !"},
      {"III", 0.4, "Poids du véhicule non renseigné !"},
      {"", 20, "Type de véhicule non renseigné !"},
  };
  for (const Cas& c : cas) {
    TFicheVehiculeTVTS v = Lourd();
    v.Genre = c.Genre;
    v.Poids = c.Poids;
    EXPECT_EQ(Message(ControlerSaisieLourd(v)), c.Message) << c.Genre << " " << c.Poids;
  }
  // A stored "4 et plus" on kind "II" is not an item of its list: completed, the axles are empty.
  TFicheVehiculeTVTS v = Lourd();
  v.Genre = "II";
  v.Essieux = "4 et plus";
  const std::vector<std::string> items = EssieuxDuGenre(v.Genre).Items;
  // CompleterVehiculeLourd replaces the stored axles with the text passed, even an empty one. The
  // search through the items yields that empty text when the stored value does not belong to the
  // kind's list.
  CompleterVehiculeLourd(v, std::find(items.begin(), items.end(), v.Essieux) == items.end() ? "" : v.Essieux);
  EXPECT_EQ(Message(ControlerSaisieLourd(v)), "Essieux du véhicule non renseigné !");
  // Rail-road alone passes; rail-road and exempt need the usage periods.
  v = Lourd();
  v.RailRoute = true;
  EXPECT_EQ(Message(ControlerSaisieLourd(v)), "");
  v.Exonere = true;
  EXPECT_EQ(Message(ControlerSaisieLourd(v)), "Pour un usage mixte, veuillez renseigner les périodes d’usages ! ");
  // Stating that usage periods exist is enough for this check; the periods themselves are verified
  // by LirePeriodes.
  v.PeriodeUsage = true;
  EXPECT_EQ(Message(ControlerSaisieLourd(v)), "");
  // Completing: no reason unless exempt, the first registration in France from the first registration.
  v = Lourd();
  // Exonere is false on this record, so the reason has nothing to explain and is reset to zero.
  v.Motif = 4;
  v.DatePremierFrance = 0;
  CompleterVehiculeLourd(v, "3");
  EXPECT_EQ(v.Motif, 0);
  EXPECT_EQ(v.DatePremierFrance, v.DatePremier);
  EXPECT_EQ(v.Essieux, "3");
  // The date is emptied again after completion to show that the check only refuses.
  // CompleterVehiculeLourd has to be called first for the date to be filled in.
  v.DatePremierFrance = 0;
  EXPECT_EQ(Message(ControlerSaisieLourd(v)), "Date de première mise en circulation en France non renseignée !");
}

TEST_P(FichesVehiculesTVTS, EnregistrementEtSuppression) {
  ASSERT_TRUE(Ouvert());
  // Code 7 is taken by this row, so the next vehicle must get 8. As a goods vehicle it must also
  // stay out of the list VehiculesTVTS(false) returns.
  Rev("INSERT INTO TVTS (TVTS_CODE, TVTS_IMMAT, TVTS_MARCHANDISE) VALUES (7, \"AUTRE\", TRUE)");
  TFicheVehiculeTVTS v = Tourisme();
  v.Kms.reset();
  // The result is an optional refusal, so false means that the record was saved. The save also
  // writes the new code into v.
  ASSERT_FALSE(EnregistrerVehiculeTVTS(v));
  EXPECT_EQ(v.Code, 8);
  std::optional<TFicheVehiculeTVTS> lu = LireFicheVehiculeTVTS(8);
  ASSERT_TRUE(lu);
  EXPECT_EQ(lu->Immat, "AB-123-CD");
  EXPECT_FALSE(lu->Marchandise);
  EXPECT_TRUE(lu->Communautaire);
  // The kilometres were emptied before the save and come back as zero, not as an absent value.
  EXPECT_EQ(lu->Kms, 0);
  EXPECT_EQ(lu->Ent[0], D(1, 3, 2024));
  ASSERT_EQ(VehiculesTVTS(false).size(), 1u);
  // A refused change writes nothing; an accepted one rewrites the row.
  v.Puissance = 0;
  // v now carries code 8, so this save and the next are aimed at the existing row. The stored
  // power remains 7 after the refusal and becomes 9 once accepted.
  EXPECT_EQ(Message(EnregistrerVehiculeTVTS(v)), "Puissance fiscale non renseignée !");
  EXPECT_EQ(LireFicheVehiculeTVTS(8)->Puissance, 7);
  v.Puissance = 9;
  ASSERT_FALSE(EnregistrerVehiculeTVTS(v));
  EXPECT_EQ(LireFicheVehiculeTVTS(8)->Puissance, 9);
  // A heavy vehicle goes through its own checks.
  TFicheVehiculeTVTS l = Lourd();
  l.Poids = 5;
  EXPECT_EQ(Message(EnregistrerVehiculeTVTS(l)), "Poids du véhicule en dessous du seuil 12 t !");
  // The refusal comes before a code is assigned, so the record still counts as new and can be
  // corrected and saved again.
  EXPECT_EQ(l.Code, 0);

  // Deleting unlinks the leasing contract and the asset, and keeps the usage periods.
  Rev("INSERT INTO CREDIT_BAIL (CB_CODE, TVTS_CODE) VALUES (\"CB1\", 8)");
  // The second contract belongs to vehicle 7 and acts as a witness: its link must survive the
  // deletion of vehicle 8.
  Rev("INSERT INTO CREDIT_BAIL (CB_CODE, TVTS_CODE) VALUES (\"CB2\", 7)");
  KELBdd::ExecuterSQL("DB_D_IMMO", "INSERT INTO IMMOBILISATIONS (IM_NUM, TVTS_CODE) VALUES (\"I1\", 8)");
  Rev("INSERT INTO TVTS_DATE_USAGE (TVTS_IMMAT, TDU_DATE_DEB_TARIF_PLEIN) VALUES (\"AB-123-CD\", DATESERIAL(2024, 1, 1))");
  SupprimerVehiculeTVTS(8);
  EXPECT_FALSE(LireFicheVehiculeTVTS(8));
  // Unlinking writes 0 in TVTS_CODE; the contract and the asset rows themselves remain.
  EXPECT_EQ(LignesRequete("SELECT CB_CODE, TVTS_CODE FROM CREDIT_BAIL ORDER BY CB_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"CB1|0", "CB2|7"}));
  EXPECT_EQ(LignesRequete("SELECT TVTS_CODE FROM IMMOBILISATIONS", "DB_D_IMMO"), std::vector<std::string>{"0"});
  // Usage periods are tied to the registration number, not to the code, and can still be loaded
  // once the vehicle is gone.
  EXPECT_EQ(ChargerPeriodesUsage("AB-123-CD").size(), 1u);
}

// ---- Usage periods ----

TContexteUsage Contexte() {
  TContexteUsage c;
  // The three blocks are the calendar years 2024, 2025 and 2026. The transfer and registration
  // dates are left at their defaults, so a case that tests one of these bounds sets it itself.
  c.Blocs = BlocsUsage(D(1, 1, 2024), D(1, 1, 2025));
  return c;
}
TTextesUsage Vide() {
  // Texts are addressed by block, line and field. The six fields go in pairs of start and end: 0
  // and 1 full tariff, 2 and 3 rail-road, 4 and 5 exempt. "00/00/0000" stands for an empty date,
  // as TexteDateUsage(0) writes it.
  TTextesUsage t;
  for (auto& b : t)
    for (auto& l : b) l.fill("00/00/0000");
  return t;
}

TEST(PeriodesUsage, ControlesDeLaGrille) {
  struct Cas {
    const char* Nom;
    std::vector<std::pair<int, std::string>> Champs;  // field of line 1 of block N, text
    TDateTime Cession;
    const char* Message;
  };
  // Two kinds of period may share a bound but not overlap further: with a full tariff from 1 March
  // to 30 June, a rail-road start on either of those days passes and one on 2 March is refused. A
  // period may begin and end on the same day. A mask with blanks between the slashes counts as
  // empty, while 31/02/2024 is an error and not an empty date.
  const Cas cas[] = {
      {"fin égale au début", {{0, "01/03/2024"}, {1, "01/03/2024"}}, 0, ""},
      {"fin la veille", {{0, "01/03/2024"}, {1, "29/02/2024"}}, 0, "La date de fin est inférieure à la date de début !"},
      {"début sans fin", {{2, "01/03/2024"}, {3, "  /  /    "}}, 0,
       "Une date de début de période doit être accompagné d'une date de fin !"},
      {"rail au début du plein", {{0, "01/03/2024"}, {1, "30/06/2024"}, {2, "01/03/2024"}, {3, "31/07/2024"}}, 0, ""},
      {"rail à la fin du plein", {{0, "01/03/2024"}, {1, "30/06/2024"}, {2, "30/06/2024"}, {3, "31/07/2024"}}, 0, ""},
      {"rail le lendemain du plein", {{0, "01/03/2024"}, {1, "30/06/2024"}, {2, "02/03/2024"}, {3, "31/07/2024"}}, 0,
       "Chevauchement entre deux différentes périodes !"},
      {"exo dans le rail", {{2, "01/03/2024"}, {3, "30/06/2024"}, {4, "29/06/2024"}, {5, "31/07/2024"}}, 0,
       "Chevauchement entre deux différentes périodes !"},
      {"avant le bloc", {{0, "31/12/2023"}, {1, "01/03/2024"}}, 0,
       "Une date de début de périodes d’usages ne peut pas être antérieure à la date de début de période de calcul de la taxe !"},
      {"après le bloc", {{0, "01/03/2024"}, {1, "01/01/2025"}}, 0,
       "Une date de fin de périodes d’usages ne peut pas être postérieure au 31/12/2024 de l’année de la date de fin de "
       "période de calcul de la taxe !"},
      {"après la cession", {{4, "01/07/2024"}, {5, "02/07/2024"}}, D(30, 6, 2024),
       "La date ne peut pas être postérieure à la date de cession du véhicule !"},
      {"date invalide", {{0, "31/02/2024"}}, 0, "La date \"31/02/2024\" n'est pas une date valide !"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TTextesUsage t = Vide();
    // The cases write to the first line of block N, so the block bounds in play are 1 January and
    // 31 December 2024.
    for (const auto& [champ, texte] : c.Champs) t[0][0][champ] = texte;
    TContexteUsage ctx = Contexte();
    ctx.DateCesion = c.Cession;
    const TLectureUsage r = LirePeriodes(t, ctx);
    EXPECT_EQ(r.Refus ? r.Refus->Message : std::string(), c.Message);
    // A refusal returns an empty list, never a partial one. An accepted line gives one entry even
    // when several kinds of period are filled in, since they share a TDatePeriode.
    EXPECT_EQ(r.Liste.size(), r.Refus ? 0u : 1u);
  }
  // An end without its start is kept with a zero start; the registration dates bound the starts.
  TTextesUsage t = Vide();
  // This is the full-tariff end on the third line of block N+1. The reverse case, a start without
  // its end, is refused in the table above.
  t[1][2][1] = "01/02/2025";
  TLectureUsage r = LirePeriodes(t, Contexte());
  ASSERT_FALSE(r.Refus);
  ASSERT_EQ(r.Liste.size(), 1u);
  EXPECT_EQ(r.Liste[0].DateDebTarifPlein, 0);
  EXPECT_EQ(r.Liste[0].DateFinTarifPlein, D(1, 2, 2025));
  t = Vide();
  t[0][0][0] = "01/02/2024";
  t[0][0][1] = "01/03/2024";
  TContexteUsage ctx = Contexte();
  // The start typed is 1 February, one day before this registration date. The refusal designates
  // field 0, the start, not the end.
  ctx.DateImmatLoc = D(2, 2, 2024);
  r = LirePeriodes(t, ctx);
  ASSERT_TRUE(r.Refus);
  EXPECT_EQ(r.Refus->Champ, 0);
  // Lines left empty produce no entry, so a blank grid reads as an empty list and not as a
  // refusal.
  EXPECT_TRUE(LirePeriodes(Vide(), Contexte()).Liste.empty());
}

TEST(PeriodesUsage, PlacementDansLesBlocs) {
  const TBlocsUsage b = Contexte().Blocs;
  EXPECT_EQ(b.Annee, (std::array<int32_t, 3>{2024, 2025, 2026}));
  TListeDatePeriode l;
  TDatePeriode deux;  // full tariff in N, rail-road in N+1
  // One entry with starts in two different years has to appear in both blocks.
  deux.DateDebTarifPlein = D(1, 3, 2024);
  deux.DateDebTarifRail = D(1, 2, 2025);
  l.push_back(deux);
  TDatePeriode ancienne;
  ancienne.DateDebTarifPlein = D(1, 3, 2019);
  l.push_back(ancienne);
  // With the period added first, these six make seven candidates for block N, one more than the
  // six lines the grid shows.
  for (int i = 0; i < 6; ++i) {
    TDatePeriode p;
    p.DateDebTarifExo = D(i + 1, 5, 2024);
    l.push_back(p);
  }
  const TGrilleUsage g = PlacerPeriodes(l, b);
  EXPECT_EQ(g.NbLignes, (std::array<int32_t, 3>{6, 1, 0}));
  // Each block receives the whole entry, not just the part of its year: the line in block N also
  // carries the rail-road date of 2025, and the line in block N+1 the full-tariff date of 2024.
  EXPECT_EQ(g.Lignes[0][0].DateDebTarifRail, D(1, 2, 2025));
  EXPECT_EQ(g.Lignes[1][0].DateDebTarifPlein, D(1, 3, 2024));
  // The 2019 period and the seventh of block N are kept apart.
  ASSERT_EQ(g.NonAffichees.size(), 2u);
  EXPECT_EQ(g.NonAffichees[0].DateDebTarifPlein, D(1, 3, 2019));
  EXPECT_EQ(g.NonAffichees[1].DateDebTarifExo, D(6, 5, 2024));
  EXPECT_EQ(TexteDateUsage(0), "00/00/0000");
  EXPECT_EQ(TexteDateUsage(D(6, 5, 2024)), "06/05/2024");
}

TEST_P(FichesVehiculesTVTS, PeriodesEnregistreesEnUnBloc) {
  ASSERT_TRUE(Ouvert());
  TListeDatePeriode l(1), cachees(1);
  l[0].DateDebTarifRail = D(1, 3, 2024);
  l[0].DateFinTarifRail = D(31, 3, 2024);
  cachees[0].DateDebTarifPlein = D(1, 1, 2019);
  EnregistrerPeriodes("PL-1", l, cachees);
  EnregistrerPeriodes("PL-2", l, {});
  // A second save replaces the rows of the vehicle only.
  EnregistrerPeriodes("PL-1", l, cachees);
  TListeDatePeriode lu = ChargerPeriodesUsage("PL-1");
  ASSERT_EQ(lu.size(), 2u);
  EXPECT_EQ(lu[0].DateDebTarifPlein, 0);
  EXPECT_EQ(lu[0].DateFinTarifRail, D(31, 3, 2024));
  // The hidden periods come back after the displayed ones.
  EXPECT_EQ(lu[1].DateDebTarifPlein, D(1, 1, 2019));
  // Empty dates are not stored as null, and they read back as zero, as the first entry shows.
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TVTS_DATE_USAGE WHERE TDU_DATE_DEB_TARIF_PLEIN IS NULL", "DB_D_REVISION"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(ChargerPeriodesUsage("PL-2").size(), 1u);
  // An insert that fails (a column dropped) leaves the stored periods as they were. The server's dialect takes no
  // change of structure through a statement: the file engines show it.
  try {
    Rev("ALTER TABLE TVTS_DATE_USAGE DROP COLUMN TDU_DATE_FIN_TARIF_EXO");
  } catch (const std::exception&) {
    // Where the engine refuses to drop a column the failure cannot be provoked, so the test ends
    // here with the checks already made.
    return;
  }
  // The displayed list is empty and l goes in as the hidden one, so its insert meets the dropped
  // column. The row of "PL-2" saved earlier must survive, which holds only if the removal of old
  // rows is undone along with the failed insert. COUNT(*) is used because it reads none of the
  // date columns.
  EXPECT_ANY_THROW(EnregistrerPeriodes("PL-2", {}, l));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TVTS_DATE_USAGE WHERE TVTS_IMMAT = \"PL-2\"", "DB_D_REVISION"),
            std::vector<std::string>{"1"});
}

// Only the tests based on this fixture are repeated for the stores; the plain TEST cases need no
// dossier and run once.
KEL_INSTANCIER_MAGASINS(FichesVehiculesTVTS);

}  // namespace
}  // namespace kel
