// The trial balance selection's rules on an open dossier (exercise N 2024, N-1 to N-3 kept): the periods made
// from the dates for each place of the start, the date and right checks with their messages, and the account
// list of the categories chosen by range and by list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/balances/SelectionBalance.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

// Fixture on an open dossier whose three earlier exercises are set to whole calendar years, with
// message boxes redirected into Messages so that a test can compare the exact texts and their
// number.
class SelectionBalance : public TDossierOuvertMagasinTest {
protected:
  // When the dossier is not open the constructor returns at once, leaving the redirection unset
  // and the PARAMETRE row untouched.
  SelectionBalance() {
    if (!Ouvert()) return;
    // The handler captures this and writes into Messages, so it must not outlive the fixture: the
    // destructor takes it away.
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    // For i = 1, 2 and 3 the exercise becomes 01/01 to 31/12 of 2023, 2022 and 2021.
    for (int i = 1; i <= 3; ++i) {
      t.FieldByName("PAR_DEB_EX" + std::to_string(i)).SetValue(Variant(VarDate{EncodeDate(2024 - i, 1, 1)}));
      t.FieldByName("PAR_FIN_EX" + std::to_string(i)).SetValue(Variant(VarDate{EncodeDate(2024 - i, 12, 31)}));
    }
    t.Post();
  }
  ~SelectionBalance() override { KelMessageDlg::DefinirRedirectionMessages({}); }
  // Turns the periods into one comparable text, separated by spaces; a period whose Deb is 0 is an
  // unused place and becomes "-".
  static std::string Texte(const TPeriodes& P) {
    std::string t;
    for (const TPeriode& p : P)
      t += (t.empty() ? "" : " ") + (p.Deb == 0 ? std::string("-") : DateToStr(p.Deb) + "-" + DateToStr(p.Fin));
    return t;
  }
  V Messages;
};

TEST_P(SelectionBalance, PeriodesDesComparaisons) {
  struct TCas {
    const char *Deb, *Fin;
    bool Arreter;
    const char* Attendu;
  };
  // The second and third rows differ by Arreter alone: false compares with whole earlier
  // exercises, true stops them on the same day, 30/06. The fourth and fifth start in N-1 and N-2,
  // so fewer kept exercises remain behind them: from 2022 there is just 2021, and the other places
  // stay "-".
  const TCas cas[] = {
      {"01/01/2025", "31/12/2025", true, "01/01/2025-31/12/2025 01/01/2024-31/12/2024 01/01/2023-31/12/2023 - -"},
      {"01/01/2024", "30/06/2024", false, "01/01/2024-30/06/2024 01/01/2023-31/12/2023 01/01/2022-31/12/2022 - -"},
      {"01/01/2024", "30/06/2024", true, "01/01/2024-30/06/2024 01/01/2023-30/06/2023 01/01/2022-30/06/2022 - -"},
      {"01/01/2023", "30/06/2023", true, "01/01/2023-30/06/2023 01/01/2022-30/06/2022 01/01/2021-30/06/2021 - -"},
      {"01/03/2022", "31/12/2022", false, "01/03/2022-31/12/2022 01/01/2021-31/12/2021 - - -"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::string(c.Deb) + " " + c.Fin);
    TPeriodes p;
    EXPECT_TRUE(ConstruirePeriodesBalance(StrToDate(c.Deb), StrToDate(c.Fin), c.Arreter, p));
    EXPECT_EQ(Texte(p), c.Attendu);
  }
  EXPECT_TRUE(Messages.empty());
  // Outside every exercise kept (before N-3 here), or across two exercises.
  for (const char* deb : {"01/01/2020", "01/06/2022"}) {
    TPeriodes p;
    EXPECT_FALSE(ConstruirePeriodesBalance(StrToDate(deb), StrToDate("30/06/2023"), false, p));
  }
  // Two refused calls leave two copies of the same message, which also proves that the accepted
  // cases above added none.
  EXPECT_EQ(Messages, V(2, "La période saisie est en dehors des dates d'exercice !"));
}

TEST_P(SelectionBalance, DatesEtDroits) {
  EXPECT_FALSE(VerifierOrdreDatesBalance(StrToDate("02/01/2024"), StrToDate("01/01/2024")));
  EXPECT_TRUE(VerifierOrdreDatesBalance(StrToDate("01/01/2024"), StrToDate("01/01/2024")));
  // A start of 0 means no date typed, and the order check lets it pass; equal dates pass too.
  EXPECT_TRUE(VerifierOrdreDatesBalance(0, StrToDate("01/01/2024")));
  // With N ending in 2024 the last end accepted is 01/01/2027; one day more is refused.
  EXPECT_TRUE(VerifierFinBalance(StrToDate("01/01/2027")));
  EXPECT_FALSE(VerifierFinBalance(StrToDate("02/01/2027")));
  EXPECT_EQ(Messages, (V{"Date inversée !", "La date de fin ne peut pas excéder N+3 !"}));
  // Emptied so that the next comparison counts the right check's messages alone.
  Messages.clear();

  // With the first argument true the richest combination passes. With it false, just tebCompte
  // with both flags false passes; the four refusals below change one thing at a time.
  EXPECT_TRUE(VerifierDroitBalance(false, tebCompte, false, false));
  EXPECT_TRUE(VerifierDroitBalance(true, tebFeuilleMaitresse, true, true));
  EXPECT_FALSE(VerifierDroitBalance(false, tebCompte, true, false));
  EXPECT_FALSE(VerifierDroitBalance(false, tebCompte, false, true));
  EXPECT_FALSE(VerifierDroitBalance(false, tebCycle, false, false));
  EXPECT_FALSE(VerifierDroitBalance(false, tebFeuilleMaitresse, false, false));
  EXPECT_EQ(Messages, V(4, "Vous ne disposez pas de la fonction pour éditer avec ces paramètres, veuillez contacter "
                           "votre administrateur !"));
}

TEST_P(SelectionBalance, ListeDesComptes) {
  // The chart is emptied first, because the expected lists are exact.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM COMPTE");
  for (const auto& [code, collectif] : {std::pair{"CDUPONT", false}, {"CMARTIN", false}, {"FALPHA", false},
                                        {"401000", true}, {"512000", false}, {"606000", false}, {"706000", false}})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT) VALUES ('") +
                                           code + "', 'x', " + (collectif ? "TRUE" : "FALSE") + ", 'N')");
  // A typed list is taken as it stands: CZED is returned though the chart has no such account. The
  // ranges read the chart, where 401000 is left out as a collective account and 706000 lies past
  // the end, 606000 being included.
  TCategorieSelectionBalance clients{true, true, "", "", "CMARTIN; CZED;"};
  TCategorieSelectionBalance fournisseurs{true, false, "F", "Fzzzzzzzzzzzz", ""};
  TCategorieSelectionBalance generaux{true, false, "4", "606000", ""};
  EXPECT_EQ(ListeComptesBalance(clients, fournisseurs, generaux), (V{"", "CMARTIN", "CZED", "FALPHA", "512000", "606000"}));
  // A range without an end brings no account, and an unticked category is ignored whatever its
  // bounds, so the customers' list remains behind the leading empty entry.
  generaux.Fin.clear();
  fournisseurs.Cochee = false;
  EXPECT_EQ(ListeComptesBalance(clients, fournisseurs, generaux), (V{"", "CMARTIN", "CZED"}));
}

KEL_INSTANCIER_MAGASINS(SelectionBalance);

}  // namespace
}  // namespace kel
