// The balance coherence controls on an open dossier with the booklet bases: the rule set of the dossier's
// chart with the firm's rules over the delivered ones, only a value of exactly 1 reported, the visas and notes
// kept across runs, the engine's errors that list nothing, and the periods of a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "revision/controls/ControleBalance.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class ControleBalance : public TPlaquetteTest {
protected:
  static void Regle(const std::string& Code, const std::string& Formule, int Niveau, bool Bloque = false,
                    bool Perso = false, const std::string& Libelle = "") {
    Sql(Format("INSERT INTO %s (CB_CODE, CB_LIBELLE, CB_FORMULE, CB_BLOQUE, CB_NIVEAU) VALUES (%s, %s, %s, %s, %d)",
               Perso ? "CONTROLE_BAL_PERS" : "CONTROLE_BAL_VR", L(Code), L(Libelle.empty() ? "Message " + Code : Libelle),
               L(Formule), Bloque ? "TRUE" : "FALSE", Niveau),
        "DB_C_COMPTA");
  }
  static V Selection() {
    std::vector<std::string> lignes;
    for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
             DataModuleBDDCommun().DatabaseTEMP(),
             "SELECT REG_CODE, CB_LIBELLE, CB_BLOQUE, VISA, NOTE_CTRL FROM TMP_SELECT ORDER BY REG_CODE");
         !q->Eof(); q->Next())
      lignes.push_back(q->FieldByName("REG_CODE").AsString() + "|" + q->FieldByName("CB_LIBELLE").AsString() +
                       (q->FieldByName("CB_BLOQUE").AsBoolean() ? "|B" : "|") +
                       (q->FieldByName("VISA").AsBoolean() ? "|V" : "|") + (q->FieldByName("NOTE_CTRL").AsBoolean() ? "|N" : "|"));
    return lignes;
  }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  static void Revision(TDateTime D) { Parametre("PAR_REV_DATE", Variant(VarDate{D})); }
  // The delivered rules of every level, values 1, 2 and 0.99 (the engine rounds to the cent), a blocking one, one replaced by the firm's
  // (whose level does not count), one of the firm's reading a booklet grouping.
  static void JeuDesCas() {
    Regroupement("UN", "1");
    Regle("A", "1", 0);
    Regle("B", "2 - 1", 1);
    Regle("C", "1", 2);
    Regle("D", "2", 0);
    Regle("E", "99 / 100", 0);
    Regle("F", "1", 0, true);
    Regle("P", "0", 0);
    Regle("P", "R[UN]", 2, false, true, "Règle du cabinet");
    Regle("Q", "R[UN]", 1, false, true);
  }
};

TEST_P(ControleBalance, ReglesDuPlanEtDuCabinetSeulUnEstSignale) {
  JeuDesCas();
  TControleBalance c;
  TResultatControleBalance r = c.LancementControle(0, false);
  EXPECT_TRUE(r.Erreurs.empty()) << (r.Erreurs.empty() ? std::string() : r.Erreurs[0]);
  EXPECT_EQ(Selection(), (V{"A|Message A|||", "B|Message B|||", "F|Message F|B||", "P|Règle du cabinet|||",
                            "Q|Message Q|||"}));
  EXPECT_EQ(r.NbBloquants, 1);
  EXPECT_EQ(r.NbNonBloquants, 4);
  EXPECT_EQ(c.TexteVisas(), "Visa : 0/5");
  EXPECT_FALSE(c.VisasComplets());

  // The 2025 chart: level 1 left out, level 2 in, the firm's rules whatever their level.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  Parametre("PAR_UTIL_NPC", Variant(true));
  ASSERT_TRUE(DossierSousNPC());
  c.LancementControle(0, false);
  EXPECT_EQ(Selection(), (V{"A|Message A|||", "C|Message C|||", "F|Message F|B||", "P|Règle du cabinet|||",
                            "Q|Message Q|||"}));

  // The firm's rules alone.
  r = c.LancementControle(0, true);
  EXPECT_EQ(Selection(), (V{"P|Règle du cabinet|||", "Q|Message Q|||"}));
  EXPECT_EQ(r.NbBloquants + r.NbNonBloquants, 2);
  EXPECT_EQ(Lignes("SELECT CB_CODE, CB_FORMULE FROM TMP_CONT_BAL ORDER BY CB_CODE", "DB_TEMP"), (V{"P|R[UN]", "Q|R[UN]"}));
  std::string formule = "x", stat = "y";
  EXPECT_TRUE(c.DemanderFormuleControle("P", formule, stat));
  EXPECT_EQ(formule, "R[UN]");
  EXPECT_EQ(stat, "");
  EXPECT_FALSE(c.DemanderFormuleControle("UN", formule, stat));
}

TEST_P(ControleBalance, VisasEtNotesRevenantAuLancementSuivant) {
  JeuDesCas();
  TControleBalance c;
  c.LancementControle(0, false);
  EXPECT_TRUE(c.BasculerVisa("A"));
  TControleBalance::EnregistrerNote("A", "  vu avec le client ");
  TControleBalance::EnregistrerNote("B", "   ");
  EXPECT_EQ(c.TexteVisas(), "Visa : 1/5");

  // The firm's rules alone: A is not reported, its row stays.
  c.LancementControle(0, true);
  EXPECT_EQ(c.TexteVisas(), "Visa : 0/2");
  EXPECT_THROW(c.BasculerVisa("A"), EGestion);
  try {
    TControleBalance::EnregistrerNote("ZZ", "note");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Le code ZZ n'existe pas");
  }
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM NOTE_CONTROLE_BAL WHERE NCB_CODE = 'ZZ'"), V{"0"});

  // A new control on a fresh engine, as a later session would.
  TControleBalance d;
  d.LancementControle(0, false);
  EXPECT_EQ(Selection()[0], "A|Message A||V|N");
  EXPECT_EQ(Selection()[1], "B|Message B|||");
  EXPECT_EQ(d.NombreVisa(), 1);
  EXPECT_EQ(d.NombreTotalVisa(), 5);
  EXPECT_EQ(TControleBalance::LireNote("A"), "  vu avec le client ");
  EXPECT_FALSE(d.BasculerVisa("A"));
  EXPECT_EQ(d.TexteVisas(), "Visa : 0/5");
  EXPECT_EQ(Lignes("SELECT NCB_CODE FROM NOTE_CONTROLE_BAL ORDER BY NCB_CODE"), (V{"A", "B"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM NOTE_CONTROLE_BAL WHERE NCB_VISA = TRUE"), V{"0"});
  for (const char* code : {"B", "F", "P", "Q", "A"}) d.BasculerVisa(code);
  EXPECT_TRUE(d.VisasComplets());
}

// A formula the engine cannot compute lists nothing; no rule at all neither, with the counts of nothing.
TEST_P(ControleBalance, ErreursEtAucuneRegle) {
  TControleBalance c;
  TResultatControleBalance r = c.LancementControle(0, false);
  EXPECT_TRUE(Selection().empty());
  bool rouge = false;
  EXPECT_EQ(TControleBalance::TexteNombres(r.NbBloquants, r.NbNonBloquants, rouge), "0 enregistrement(s) incohérent(s).");
  EXPECT_TRUE(rouge);
  EXPECT_EQ(c.TexteVisas(), "Visa : 0/0");
  EXPECT_TRUE(c.VisasComplets());

  Regle("A", "1", 0);
  Regle("CASSE", "R[INCONNU] + 1", 0);
  r = c.LancementControle(0, false);
  EXPECT_EQ(r.Erreurs.size(), 1u);
  EXPECT_TRUE(Selection().empty());
  EXPECT_EQ(c.NombreTotalVisa(), 0);

  const struct {
    int B, C;
    const char* Texte;
    bool Rouge;
  } cas[] = {{2, 3, "2 enregistrement(s) incohérent(s) et 3 contrôle(s) non bloquant(s).", true},
             {0, 3, "3 contrôle(s) non bloquant(s).", false},
             {2, 0, "2 enregistrement(s) incohérent(s).", true}};
  for (const auto& k : cas) {
    EXPECT_EQ(TControleBalance::TexteNombres(k.B, k.C, rouge), k.Texte);
    EXPECT_EQ(rouge, k.Rouge) << k.Texte;
  }
}

// The detail of a reported rule: the accounts of its ranges that moved, each once though two ranges reach it,
// with their balance; a code outside the rule set refused.
TEST_P(ControleBalance, DetailDUneRegleSignalee) {
  Compte("411001", "Client Martin");
  Compte("411002");
  Compte("401000");
  Ligne("411001", 3, 10, "100", "0");
  Ligne("401000", 3, 10, "0", "100");
  Regle("R", "F[411...] / 100 + F[411001] * 0", 0);
  TControleBalance c;
  ASSERT_TRUE(c.LancementControle(EncodeDate(2024, 6, 30), false).Erreurs.empty());
  ASSERT_EQ(Selection(), V{"R|Message R|||"});
  c.PreparerDetail("R");
  EXPECT_EQ(Lignes("SELECT COMPTE, INTITULE, N FROM TMP_DETAIL_CONTROLE ORDER BY VRE_NUM", "DB_TEMP"),
            (V{"411001|Client Martin|100"}));
  try {
    c.PreparerDetail("ZZ");
    ADD_FAILURE() << "ZZ";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Le code ZZ n'existe pas");
  }
}

TEST_P(ControleBalance, PeriodesDuControle) {
  Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2022, 7, 1)}));
  Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
  Parametre("PAR_DEB_EX2", Variant(VarDate{EncodeDate(2021, 7, 1)}));
  Parametre("PAR_FIN_EX2", Variant(VarDate{EncodeDate(2022, 6, 30)}));
  Revision(EncodeDate(2024, 12, 31));
  const auto texte = [](const TPeriodes& P) {
    std::string t;
    for (const TPeriode& p : P) t += (p.Deb == 0 ? "-" : DateToStr(p.Deb)) + ">" + (p.Fin == 0 ? "-" : DateToStr(p.Fin)) + " ";
    return t;
  };
  // The revision date at the end of N: whole earlier exercises.
  EXPECT_EQ(texte(TControleBalance::CalculerPeriodesControle(0)),
            "01/01/2024>31/12/2024 01/07/2022>31/12/2023 01/07/2021>30/06/2022 ->- ->- ");
  // Inside the exercise: the end of the revision date's month, years earlier.
  Revision(EncodeDate(2024, 6, 15));
  EXPECT_EQ(texte(TControleBalance::CalculerPeriodesControle(0)),
            "01/01/2024>15/06/2024 01/07/2022>30/06/2023 01/07/2021>30/06/2022 ->- ->- ");
  // A cut-off date: the same month's real length.
  EXPECT_EQ(texte(TControleBalance::CalculerPeriodesControle(EncodeDate(2024, 2, 29))),
            "01/01/2024>29/02/2024 01/07/2022>28/02/2023 01/07/2021>28/02/2022 ->- ->- ");
  EXPECT_EQ(texte(TControleBalance::CalculerPeriodesControle(EncodeDate(2024, 12, 31))),
            "01/01/2024>31/12/2024 01/07/2022>31/12/2023 01/07/2021>31/12/2022 ->- ->- ");
}

KEL_INSTANCIER_MAGASINS(ControleBalance);

}  // namespace
}  // namespace kel
