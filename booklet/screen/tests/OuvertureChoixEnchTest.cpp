// The booklet screen's opening and launches on an open dossier: the header, the model kind and balance check
// before it shows, the firm's name by default, the automatic run's model, the last page offered again, and the
// filing's period question and state lists.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/U_LancementsChoixEnch.h"
#include "booklet/screen/U_ModelesChoixEnch.h"
#include "booklet/screen/U_OuvertureChoixEnch.h"
#include "data/memtable/MemTable.h"
#include "dossier/DroitsCollaborateur.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

// Stands in for the screen's settings: no setting is returned and those applied are ignored, so a
// TModelesChoixEnch can be built without a window.
struct TReglagesVides : IReglagesModele {
  std::vector<std::pair<std::string, std::string>> Reglages() const override { return {}; }
  void Appliquer(const std::string&, const std::string&) override {}
  void PeriodesChargees(bool) override {}
};

class OuvertureChoixEnch : public TPlaquetteTest {
protected:
  // The selection table is created only on an open dossier. Rang writes to it, so a test calling
  // Rang relies on this step.
  OuvertureChoixEnch() {
    if (Ouvert()) CreerTableEtatsSel();
  }
  // Adds one row to the selection list. Nothing here stops the same code going in twice, which
  // EtatsDuDepotEDI uses.
  static void Rang(const std::string& Code, const std::string& Lib, int Ordre) {
    SqlTemp(Format("INSERT INTO TMP_ETATS_SEL (ETA_CODE, TES_LIB, TES_ORDRE) VALUES (%s, %s, %d)", L(Code), L(Lib), Ordre));
  }
};

TEST_P(OuvertureChoixEnch, EnTeteEtOuverture) {
  const TEnTeteChoixEnch e = EnTeteChoixEnch();
  EXPECT_EQ(e.Code, "D1");
  EXPECT_EQ(e.Exercice, "01/01/2024 - 31/12/2024");
  // rfind with position 0 gives 0 only when the text starts with the prefix, so the date that
  // follows is left unchecked.
  EXPECT_EQ(e.Revision.rfind("(Révision au ", 0), 0u);
  // The kind follows the dossier's firm model; a balanced dossier opens.
  TBibliothequeEnchainements b;
  TSelectionEtats s(b);
  TReglagesVides r;
  TModelesChoixEnch m(b, s, r);
  // The firm model has to be stored before the opening is prepared, as the kind and base checked
  // below come from that call.
  Sql("INSERT INTO PARAMETRE (PAR_MOD_CAB) VALUES ('3')");
  EXPECT_TRUE(PreparerOuvertureChoixEnch(m));
  EXPECT_FALSE(m.ModeleDossier());
  EXPECT_EQ(m.BDDModele(), "DB_C_COMPTA");
}

// Each right of the screen is read under its own code, and only that one.
TEST_P(OuvertureChoixEnch, DroitsDuCollaborateur) {
  // Reads the rights afresh at each call and returns the codes of those granted, so comparing with
  // a single code also proves that the nine others stay refused.
  const auto accordes = [] {
    const TDroitsChoixEnch d = DroitsChoixEnch();
    const std::pair<const char*, bool> droits[] = {
        {"QGEN", d.Ouvrir},     {"RCTH", d.CtrlCoherence}, {"CEDI", d.EdiTdfc},           {"QGTR", d.TousRegimes},
        {"QGEP", d.EtatsPerso}, {"QGAV", d.Avance},        {"QGRE", d.Rechercher},        {"TPED", d.Editeur},
        {"QPPE", d.ParamEnchainement}, {"QPCE", d.CreerEnchainement}};
    V l;
    for (const auto& [code, accorde] : droits)
      if (accorde) l.push_back(code);
    return l;
  };
  EXPECT_EQ(accordes(), V{});
  for (const char* code : {"QGEN", "RCTH", "CEDI", "QGTR", "QGEP", "QGAV", "QGRE", "TPED", "QPPE", "QPCE"}) {
    Sql(Format("INSERT INTO FONCTION (FONC_CODE) VALUES (%s)", L(code)), "DB_C_COMMUN");
    // The rights are answered from memory: a row added to FONCTION counts only after this reload.
    ChargerSecuritesEnMemoire();
    EXPECT_EQ(accordes(), V{code});
    // Without this deletion the second round would find QGEN and RCTH together and the single-code
    // comparison would fail.
    Sql(Format("DELETE FROM FONCTION WHERE FONC_CODE = %s", L(code)), "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
}

// The firm's name by default as the firm's own row says; unticked without it, another firm's row not counting.
TEST_P(OuvertureChoixEnch, RaisonSocialeDuCabinet) {
  const std::string cabinet = L(CodeCabinetEnCours());
  // The UPDATE below adds no row. Were the firm's row absent, the False and NULL cases would pass
  // without testing anything.
  ASSERT_EQ(Lignes("SELECT COUNT(*) FROM CABINET_PARAMETRE WHERE CAB_CODE = " + cabinet, "DB_C_COMPTA"), V{"1"});
  struct Cas {
    const char* Reglage;
    bool Attendu;
  };
  // Each setting goes into the SQL as written, so the text values carry their own quotes and NULL
  // is a real null.
  for (const Cas& c : {Cas{"'True'", true}, Cas{"'Vrai'", true}, Cas{"'False'", false}, Cas{"'Faux'", false}, Cas{"NULL", false}}) {
    SCOPED_TRACE(c.Reglage);
    Sql(std::string("UPDATE CABINET_PARAMETRE SET CAB_AFF_RS = ") + c.Reglage, "DB_C_COMPTA");
    EXPECT_EQ(RaisonSocialeCabinetParDefaut(), c.Attendu);
  }
  Sql("DELETE FROM CABINET_PARAMETRE WHERE CAB_CODE = " + cabinet, "DB_C_COMPTA");
  EXPECT_FALSE(RaisonSocialeCabinetParDefaut());
  // The added X makes the code another firm's. Its 'Vrai' would give true if the row were read
  // without regard to CAB_CODE.
  Sql("INSERT INTO CABINET_PARAMETRE (CAB_CODE, CAB_AFF_RS) VALUES (" + L(CodeCabinetEnCours() + "X") + ", 'Vrai')", "DB_C_COMPTA");
  EXPECT_FALSE(RaisonSocialeCabinetParDefaut());
}

TEST_P(OuvertureChoixEnch, LancementAutomatiqueEtDernierePage) {
  std::string avertissement;
  EXPECT_EQ(ModeleLancementAuto(avertissement), 0);
  EXPECT_EQ(avertissement, "Il n'y a aucun modèle de plaquette en cours !");
  // The firm's base only: a dossier model marked last used does not count.
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DER) VALUES (2, 'Dossier', TRUE)");
  EXPECT_EQ(ModeleLancementAuto(avertissement), 0);
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DER) VALUES (4, 'Cabinet', TRUE)", "DB_C_COMPTA");
  EXPECT_EQ(ModeleLancementAuto(avertissement), 4);
  // The string still held the warning of the earlier calls, so this shows that a successful call
  // empties it.
  EXPECT_EQ(avertissement, "");

  EXPECT_EQ(PageARevenir(), "");
  Rang("2050", "Bilan actif", 0);
  Sql("INSERT INTO PARAMETRE (PAR_DER_ETAT_PLAQ) VALUES ('BILAN ACTIF')");
  // The stored name is matched without regard to case, and the answer takes the list's spelling:
  // BILAN ACTIF gives Bilan actif.
  EXPECT_EQ(PageARevenir(), "Bilan actif");
  // Passif is not in the selection list, so no page is offered.
  Sql("UPDATE PARAMETRE SET PAR_DER_ETAT_PLAQ = 'Passif'");
  EXPECT_EQ(PageARevenir(), "");
}

TEST_P(OuvertureChoixEnch, EtatsDuDepotEDI) {
  // An empty selection gives an empty list, without even BALANC.
  EXPECT_EQ(EtatsDepotEDITDFC(), V{});
  Rang("2051", "Passif", 0);
  Rang("2050", "Actif", 1);
  Rang("2051", "Passif bis", 2);
  // BALANC comes first though no row holds it, then each code once, sorted by code and not by
  // TES_ORDRE: orders 0, 1, 2 hold 2051, 2050, 2051 and give 2050, 2051.
  EXPECT_EQ(EtatsDepotEDITDFC(), (V{"BALANC", "2050", "2051"}));
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_EDI) VALUES ('2050', 'Actif', TRUE), ('2051', 'Passif', TRUE), "
                      "('NOTE', 'Note', FALSE)");
  // The states were just inserted by direct SQL, so the refresh comes before the tables are
  // loaded.
  RafraichirPlaquette();
  TMemTable perso, standard;
  DataModuleBDDPlaq().ChargerTablesEtats(perso, standard);
  // The result keeps the order of the codes passed in, here 2051 before 2050. NOTE drops out by
  // its FALSE flag, PERSO because the delivered table lacks it.
  EXPECT_EQ(EtatsControleEDIModele({"NOTE", "2051", "PERSO", "2050"}, standard), (V{"2051", "2050"}));
  EXPECT_TRUE(EtatControleEDI("2050", standard));
  EXPECT_FALSE(EtatControleEDI("NOTE", standard));
  EXPECT_FALSE(EtatControleEDI("PERSO", standard));
}

// The filing's question: asked unless period 1 is the exercise, day for day whatever the time; an unreadable
// date (0) asks.
TEST_P(OuvertureChoixEnch, QuestionPeriodeEDI) {
  const TDateTime debut = DebutExercice(), fin = FinExercice();
  struct Cas {
    const char* Nom;
    TDateTime Debut, Fin;
    bool Question;
  };
  // A TDateTime counts days, with the time as the fraction: 0.25 is 6:00 and 0.75 is 18:00 of the
  // same day, so neither asks, whereas a shift of 1 does.
  for (const Cas& c : {Cas{"l'exercice", debut, fin, false}, Cas{"à une heure du jour", debut + 0.25, fin + 0.75, false},
                       Cas{"un jour plus tôt au début", debut - 1, fin, true}, Cas{"un jour plus tôt à la fin", debut, fin - 1, true},
                       Cas{"un jour plus tard à la fin", debut, fin + 1, true}, Cas{"début illisible", 0, fin, true},
                       Cas{"fin illisible", debut, 0, true}}) {
    SCOPED_TRACE(c.Nom);
    const std::string q = QuestionPeriodeEDITDFC(c.Debut, c.Fin);
    // An empty text means that there is nothing to ask.
    EXPECT_EQ(q.empty(), !c.Question);
    if (c.Question)
      EXPECT_EQ(q, "ATTENTION ! Les montants ne sont pas calculés pour l'exercice complet.\r\n\r\nLes dates de période ne "
                   "correspondent pas aux dates d'exercice.\r\n\r\nVoulez-vous continuer ?");
  }
}

// TEST_P only declares the tests; they run for the parameters that this instantiation supplies.
KEL_INSTANCIER_MAGASINS(OuvertureChoixEnch);

}  // namespace
}  // namespace kel
