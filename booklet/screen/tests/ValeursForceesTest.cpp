// Forced values typed into the booklet's forms, read back from EXTRA_COMPTABLE and TMP_REGROUP (their month
// key, their value column, the groupings of the same code, the faults that stop the storing, the cancelled
// ones), and the total-modification mode against the installation's digest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/U_ApercuPlaquette.h"
#include "booklet/screen/U_ValeursForcees.h"
#include "reports/U_ChampsValeur.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class ValeursForcees : public TPlaquetteTest {
protected:
  ValeursForcees() {
    if (!Ouvert()) return;
    Regroupement("CA", "-F[70...]", "EC_CA");
    Regroupement("CA2", "-F[70...]", "EC_CA");
    Regroupement("RES", "-F[7...]-F[6...]");
    Regroupement("TXT", "0", "EC_TXT");
  }
  // The engine on N and a second period, its results in TMP_REGROUP.
  void Calculer(TDateTime DebutP2, TDateTime FinP2) {
    PreparerSansBalance(G, 2);
    TPeriodes p = G.Periodes();
    p[1] = {DebutP2, FinP2};
    G.SetPeriodes(p);
    Solde(G, "706000", 0, 0, 500);
    G.FListeRegroup = {"CA", "CA2", "RES", "TXT"};
    G.FNomTable = "TMP_REGROUP";
    G.Executer();
  }
  static V Extra() {
    return Lignes("SELECT EC_CODE, EC_MOIS, EC_V0, EC_V1, EC_V10, EC_LIB FROM EXTRA_COMPTABLE ORDER BY EC_CODE, EC_MOIS");
  }
  static std::string Erreur(TGenerationES& G, const std::vector<TChampForce>& Champs) {
    try {
      EnregistrerValeursForcees(G, Champs, {});
    } catch (const EGestion& e) {
      return e.what();
    }
    return "aucune erreur";
  }
  TGenerationES G;
};

TEST_P(ValeursForcees, EnregistreesPuisAnnulees) {
  // Period 2 ends in June of a year the dossier knows no exercise of.
  Calculer(EncodeDate(2023, 1, 1), EncodeDate(2023, 6, 30));
  SqlTemp("UPDATE TMP_REGROUP SET N = 999, [N-1] = 77, [N-2] = 5 WHERE REG_CODE = 'CA'");
  // A grouping whose extra-accounting values the run ignored carries no code.
  SqlTemp("UPDATE TMP_REGROUP SET N = 1, EXTRA_COMPTABLE = '' WHERE REG_CODE = 'RES'");
  SqlTemp("UPDATE TMP_REGROUP SET TEXTE = 'Note' WHERE REG_CODE = 'TXT'");
  EnregistrerValeursForcees(G,
                            {{"N", "CA", true}, {"N-1", "CA", true}, {"N-2", "CA", true}, {"N", "RES", true},
                             {"TEXTE", "TXT", true}, {"N", "CA2", false}},
                            {{"N", "CALC", 12.5}});
  // N under month 0 in EC_V0; period 2 under its own month, in the column of its position; period 3 unused
  // stores nothing; a grouping without code stays in TMP_REGROUP only.
  EXPECT_EQ(Extra(), (V{"EC_CA|0|999|||", "EC_CA|6||77||", "EC_TXT|0||||Note"}));
  EXPECT_EQ(Lignes("SELECT REG_CODE, N, [N-1] FROM TMP_REGROUP WHERE REG_CODE IN ('CA', 'CA2', 'RES') ORDER BY REG_CODE",
                   "DB_TEMP"),
            (V{"CA|999|77", "CA2|999|77", "RES|1|0"}));
  EXPECT_EQ(Valeur(G, "CA"), "999");
  EXPECT_EQ(Valeur(G, "CALC"), "12,5");
  EXPECT_EQ(G.FListeRubStat.count("N;CA") + G.FListeRubStat.count("TEXTE;TXT") + G.FListeRubStat.count("N;CALC"), 2u);

  // Cancelled: the code's row of period 1's month goes (every exercise of it), the other month stays, and the
  // engine runs again; nothing cancelled and no total modification: nothing runs.
  EXPECT_FALSE(AnnulerValeursForcees(G, {}, false));
  EXPECT_TRUE(AnnulerValeursForcees(G, {"CA"}, false));
  EXPECT_EQ(Extra(), (V{"EC_CA|6||77||", "EC_TXT|0||||Note"}));
}

TEST_P(ValeursForcees, ColonnesEtFautes) {
  // A period ending after the current exercise: EC_V10, under its month.
  Calculer(EncodeDate(2025, 1, 1), EncodeDate(2025, 3, 31));
  SqlTemp("UPDATE TMP_REGROUP SET [N-1] = 8 WHERE REG_CODE = 'CA'");
  EXPECT_EQ(Erreur(G, {{"N-1", "CA", true}, {"N-7", "CA", true}}), "Nom du champ de fusion incorrect (N-7) !");
  // The field before the fault stays stored.
  EXPECT_EQ(Extra(), V{"EC_CA|3|||8|"});
  EXPECT_EQ(Erreur(G, {{"X", "CA", true}}), "Format de colonne incorrect (X) !");
  EXPECT_EQ(Erreur(G, {{"N", "ZZZ", true}}), "Regroupement \"ZZZ\" non calculé !");
  SqlTemp("INSERT INTO TMP_REGROUP (REG_CODE, EXTRA_COMPTABLE, N) VALUES ('ORPHELIN', 'EC_O', 1)");
  EXPECT_EQ(Erreur(G, {{"N", "ORPHELIN", true}}), "Paramétrage du regroupement \"ORPHELIN\" non trouvé !");
}

// The carry-over flag of a stored value is the grouping's: from the firm's own base or the delivered one, on a
// new row and on one already there, whose former flag it replaces.
TEST_P(ValeursForcees, RepriseDuRegroupement) {
  Regroupement("REP", "0", "EC_REP", "", true, false, true);
  Regroupement("NREP", "0", "EC_NREP", "", true, false, false);
  Regroupement("REPVR", "0", "EC_REPVR", "", false, false, true);
  Calculer(EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31));
  SqlTemp("INSERT INTO TMP_REGROUP (REG_CODE, EXTRA_COMPTABLE, N) VALUES ('REP', 'EC_REP', 3), ('NREP', 'EC_NREP', 4), "
          "('REPVR', 'EC_REPVR', 5)");
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_REPRISE) VALUES ('EC_CA', 0, TRUE), ('EC_REP', 0, FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  EnregistrerValeursForcees(G, {{"N", "REP", true}, {"N", "NREP", true}, {"N", "REPVR", true}, {"N", "CA", true}}, {});
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_MOIS, EC_V0, EC_REPRISE FROM EXTRA_COMPTABLE ORDER BY EC_CODE"),
            (V{"EC_CA|0|500|False", "EC_NREP|0|4|False", "EC_REP|0|3|True", "EC_REPVR|0|5|True"}));
}

TEST_P(ValeursForcees, ModeModificationTotale) {
  TModeModificationTotale m;
  // No digest set: nothing unlocks, not even an empty password.
  EXPECT_FALSE(m.Deverrouiller(""));
  EXPECT_FALSE(m.Deverrouiller("Sécret"));
  EXPECT_EQ(TModeModificationTotale::Empreinte("Sécret"), "U9+ZZjBR+FnkJBGvQYGy2M2RXx8Y2tf0xtzcxGkjtx4=");
  // The digest compared without regard to case; the password itself with it.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleReglagesPlaquette, "EmpreinteModificationTotale",
                      "u9+zzjbr+fnkjbgvqygy2m2rxx8y2tf0xtzcxgkjtx4=");
  EXPECT_FALSE(m.Deverrouiller("sécret"));
  EXPECT_FALSE(m.Actif());
  EXPECT_EQ(m.Titre(), "Choix enchaînement");
  EXPECT_TRUE(m.Deverrouiller("Sécret"));
  EXPECT_TRUE(m.Actif());
  EXPECT_EQ(m.Titre(), "Choix enchaînement (*** MODIFICATION TOTALE AUTORISEE ***)");
  // A second unlock turns it off.
  EXPECT_TRUE(m.Deverrouiller("Sécret"));
  EXPECT_FALSE(m.Actif());
  TStockRegistre::SupprimerValeur(HKEY_LOCAL_MACHINE, CleReglagesPlaquette, "EmpreinteModificationTotale");
}

// The filling window's helpers: a cancelled key kept once in key order and taken out when typed again; a
// field's hint, the label of its grouping; the detail of a field's calculation on the run's balance, over the
// years of the state, and a state no base knows said.
TEST_P(ValeursForcees, ZonesAnnuleesIndicationEtDetailDuCalcul) {
  TStringList zones;
  for (const char* cle : {"RES", "CA", "RES", "CA2"}) AjouterZoneAnnulee(zones, cle);
  EXPECT_EQ(zones, (V{"CA", "CA2", "RES"}));
  RetirerZoneAnnulee(zones, "CA2");
  RetirerZoneAnnulee(zones, "ZZ");
  EXPECT_EQ(zones, (V{"CA", "RES"}));

  EXPECT_EQ(IndicationChampForce("CA"), "Libellé CA");
  EXPECT_EQ(IndicationChampForce("ZZ"), "");

  Calculer(EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31));
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_AN) VALUES ('F1', 'Compte de résultat', 2)");
  RafraichirPlaquette();
  TGenerationED ed("TMP_ED");
  ed.SetGenerationES(&G);
  PreparerDetailCalcul(ed, "F1", "CA");
  EXPECT_EQ(ed.FNbAnnees, 2);
  EXPECT_FALSE(ed.ComptesEnDouble);
  EXPECT_EQ(ed.FListeRegroup, V{"2;;CA"});
  EXPECT_EQ(Lignes("SELECT COMPTE, N FROM TMP_ED WHERE DETAIL = TRUE ORDER BY VRE_NUM", "DB_TEMP"), V{"706000|-500"});
  // Twice on one engine: the table made again, the same rows.
  PreparerDetailCalcul(ed, "F1", "CA");
  EXPECT_EQ(Lignes("SELECT COMPTE, N FROM TMP_ED WHERE DETAIL = TRUE ORDER BY VRE_NUM", "DB_TEMP"), V{"706000|-500"});
  try {
    PreparerDetailCalcul(ed, "ZZ", "CA");
    ADD_FAILURE() << "aucune erreur";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Etat \"ZZ\" non trouvé !");
  }
}

// A field as the filling window lays it out: interactive, it opens for typing only in the total-modification
// mode; holding a forced value it shows yellow (also in that mode); a changed value always shows yellow.
TEST_P(ValeursForcees, ChampsAffilies) {
  const std::set<std::string> stat = {"N;CA"};
  struct TCas {
    std::string Code;
    bool ToutModifier;
    TNiveauTab Niveau;
    TColor Couleur;
    bool Transparent;
  };
  const TColor jaune = 0x00FFFF;
  const TCas cas[] = {{"N;RES", false, ntInter, 0, true},
                      {"N;RES", true, ntModif, 12571565, false},
                      {"N;CA", false, ntInter, jaune, false},
                      {"N;CA", true, ntModif, jaune, false}};
  for (const TCas& k : cas) {
    TCRubrique r;
    r.SetCode(k.Code);
    r.NiveauTab = ntInter;
    r.Transparent = true;
    r.SetColor(0);
    AffilierChampForce(r, k.ToutModifier, stat);
    EXPECT_EQ(r.NiveauTab, k.Niveau) << k.Code << k.ToutModifier;
    EXPECT_EQ(r.Color(), k.Couleur) << k.Code << k.ToutModifier;
    EXPECT_EQ(r.Transparent, k.Transparent) << k.Code << k.ToutModifier;
    EXPECT_EQ(r.CouleurModif, jaune);
  }
}

KEL_INSTANCIER_MAGASINS(ValeursForcees);

}  // namespace
}  // namespace kel
