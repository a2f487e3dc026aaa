// The entry forms' rules that need no dossier: the default side of an account, the account search ranges, the
// multi-selection's results, the column list edits, the naming masks, the frequent account checks and the
// transfer's root warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/forms/Journaux.h"
#include "entries/forms/ModifLibelle.h"
#include "entries/forms/ParamNomsDocuments.h"
#include "entries/forms/ParamSaisie.h"
#include "entries/forms/RechercheCompte.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/SelectionCompte.h"
#include "entries/forms/TrfImputation.h"
#include "entries/forms/UtilsSaisie.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

// The table is searched by root, and the first root that starts the account decides for every
// nature, even when it gives no side ('\0'). So 66500 on a purchase journal stops at 665 and gets
// '\0'; going on to root 6 would give it 'D', as 60100 gets. A longer root must therefore stay
// ahead of the shorter one it begins with.
TEST(SensParDefaut, LaPremiereRacineQuiCommenceLeCompteDecide) {
  struct {
    const char* Compte;
    int32_t Nature;
    char Attendu;
  } const cas[] = {
      {"10800", njTresorerie, 'D'},  // 108 before 10
      {"10100", njTresorerie, 'C'},
      {"60100", njVente, '\0'},
      {"60100", njAchat, 'D'},
      {"CDUPONT", njVente, 'D'},
      {"CDUPONT", njTresorerie, 'C'},
      {"FMARTIN", njAchat, 'C'},
      {"66500", njVente, 'D'},  // 665 before 6
      {"66500", njAchat, '\0'},  // row 8 decides, with no side
      {"70800", njAchat, 'D'},  // 708 before 7
      {"70800", njVente, '\0'},
      {"76500", njAchat, 'C'},
      {"41100", njTresorerie, 'C'},
      {"46700", njAchat, 'D'},
      {"46700", njTresorerie, '\0'},
      {"21500", njTresorerie, 'D'},
      {"51200", njTresorerie, '\0'},
      {"60100", njOD, '\0'},
      {"40100", njANouveau, '\0'},
      {"", njAchat, '\0'},
  };
  // One line checks the whole table, so the account and nature are streamed to tell which row
  // failed.
  for (const auto& c : cas) EXPECT_EQ(SensParDefautCompte(c.Compte, c.Nature), c.Attendu) << c.Compte << " " << c.Nature;
}

TEST(FiltreRechercheCompte, SeizeFourchettesAuPlusBornesComprises) {
  TFiltreRechercheCompte f;
  f.SetCptDeb("401");
  // The bounds compare as text: the "zzz" suffix makes the range of 600 take in 600000 and its
  // other sub-accounts. The loop fills 600 to 615, which is the full sixteen.
  for (int i = 0; i < 16; ++i) f.AjouterFiltreCompte({std::to_string(600 + i), std::to_string(600 + i) + "zzz"});
  // Adding a range drops the single bound set before it, so the two ways of filtering don't mix.
  EXPECT_TRUE(f.CptDeb().empty());
  try {
    f.AjouterFiltreCompte({"700", "799"});
    ADD_FAILURE() << "une dix-septième fourchette acceptée";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Limite de filtre dépassé !");
  }
  EXPECT_EQ(f.TabFiltre()[15].Deb, "615");  // the ranges stay
  EXPECT_TRUE(f.Accepter("600", false, '\0', nullptr));
  EXPECT_TRUE(f.Accepter("615zzz", false, '\0', nullptr));
  EXPECT_FALSE(f.Accepter("616", false, '\0', nullptr));
  // 601000 lies inside the second range, so only the collective flag can refuse it here.
  EXPECT_FALSE(f.Accepter("601000", true, '\0', nullptr));  // collective accounts never
  // Would pass if the refused seventeenth range had been stored before the exception.
  EXPECT_FALSE(f.Accepter("700", false, '\0', nullptr));

  // A bound that is set makes range 1 alone; none set gives the whole chart.
  f.SetCptFin("409");
  // The lower bound was emptied by the ranges above, so it falls back to "1", and the fifteen
  // other ranges are cleared.
  f.PreparerRecherche();
  EXPECT_EQ(f.TabFiltre()[0].Deb, "1");
  EXPECT_EQ(f.TabFiltre()[0].Fin, "409");
  EXPECT_TRUE(f.TabFiltre()[1].Deb.empty());
  TFiltreRechercheCompte vide;
  vide.PreparerRecherche();
  EXPECT_TRUE(vide.Accepter("CDUPONT", false, '\0', nullptr));
  EXPECT_TRUE(vide.Accepter("FZZ", false, '\0', nullptr));
}

TEST(SelectionCompte, ResultatsEtRequete) {
  // An empty selection still gives a list that can stand after IN, where empty parentheses would
  // be a syntax error.
  EXPECT_EQ(RetourSelection({}, tsrSqlIn).ListeCompte, "(\"\")");
  EXPECT_EQ(RetourSelection({}, tsrSeparateur).ListeMemo, "");
  const TRetourSelection in = RetourSelection({"401000", "C'EST"}, tsrSqlIn);
  // The quote is doubled in the SQL list only; ListeMemo keeps the account as it was ticked.
  EXPECT_EQ(in.ListeCompte, " ('401000', 'C''EST') ");
  EXPECT_EQ(in.ListeMemo, "401000;C'EST;");
  EXPECT_EQ(RetourSelection({"A", "B"}, tsrSeparateur).ListeCompte, "A;B;");
  // Codes are trimmed and empty pieces dropped, so a doubled or trailing separator adds no
  // account.
  EXPECT_EQ(DecouperComptesCoches(" 401000 ;;C1; "), (std::vector<std::string>{"401000", "C1"}));
  // The caller's condition stays in its parentheses: an OR of it cannot reach the other conditions.
  const std::string q = RequeteSelectionCompte(tscFournisseurs, "CPT_CODE LIKE 'F1*' OR CPT_CODE LIKE 'F2*'");
  EXPECT_NE(q.find("CPT_CATEG = \"F\" AND (CPT_CODE LIKE 'F1*' OR CPT_CODE LIKE 'F2*') AND CPT_ACT"), std::string::npos) << q;
  // Without a caller's condition the parentheses must go too, as an empty pair is not valid SQL.
  EXPECT_EQ(RequeteSelectionCompte(tscTous, "").find("AND ("), std::string::npos);
}

TEST(ColonnesSaisie, ColonneFactureApresLaPiece) {
  struct {
    std::string Avant, Insere, Retire;
  } const cas[] = {
      {"JNL_CODE;LE_PIECE;CPT_CODE", "JNL_CODE;LE_PIECE;LE_FACTURE;CPT_CODE", "JNL_CODE;LE_PIECE;CPT_CODE"},
      {"JNL_CODE;LE_PIECE", "JNL_CODE;LE_PIECE;LE_FACTURE", "JNL_CODE;LE_PIECE"},
      {"JNL_CODE;CPT_CODE", "JNL_CODE;CPT_CODE", "JNL_CODE;CPT_CODE"},  // no piece: no invoice number
      {"LE_PIECE;LE_FACTURE;LE_LIB", "LE_PIECE;LE_FACTURE;LE_LIB", "LE_PIECE;LE_LIB"},
      {"LE_PIECE;LE_LIB;LE_FACTURE", "LE_PIECE;LE_LIB;LE_FACTURE", "LE_PIECE;LE_LIB;"},
  };
  // Both functions edit the list in place, hence two copies of the same start. Inserting again
  // changes nothing, and removing the column from the last place leaves the separator before it.
  for (const auto& c : cas) {
    std::string insere = c.Avant, retire = c.Avant;
    InsererColonneFacture(insere);
    RetirerColonneFacture(retire);
    EXPECT_EQ(insere, c.Insere) << c.Avant;
    EXPECT_EQ(retire, c.Retire) << c.Avant;
  }
}

TEST(MasquesPieces, ChampsAjoutesEtMasquesProposes) {
  // The separating space is added only after existing text.
  EXPECT_EQ(AjouterChampMasque("", "[PIECE]"), "[PIECE]");
  EXPECT_EQ(AjouterChampMasque("Facture", "[DATE]"), "Facture [DATE]");
  EXPECT_EQ(std::string(MasquesDateProposes()[0]), "");
  for (const TChampMasque& c : ChampsMasquePiece()) EXPECT_EQ(c.Balise[0], '[') << c.Libelle;
}

TEST(Journaux, CompteFrequentEtFourchettesDesChoix) {
  // A leading zero is refused unless the account is "0" alone.
  EXPECT_FALSE(CompteFrequent0Valide("00512"));
  EXPECT_TRUE(CompteFrequent0Valide("512000"));
  EXPECT_TRUE(CompteFrequent0Valide("0"));
  std::string debut, fin;
  // The upper bound is root 53 filled with 9s up to the account length: 8 gives six of them.
  FourchetteCompteJournal(0, njTresorerie, 8, debut, fin);
  EXPECT_EQ(debut + ":" + fin, "51:53999999");
  FourchetteCompteJournal(0, njTresorerie, 0, debut, fin);  // unknown length
  EXPECT_EQ(fin, "53" + std::string(11, '9'));
  // The 51 to 53 range needs both choice 0 and a treasury journal; changing either one opens the
  // whole chart.
  FourchetteCompteJournal(1, njTresorerie, 8, debut, fin);
  EXPECT_EQ(debut + ":" + fin, "1:Fzzzzzzzzzzzz");
  FourchetteCompteJournal(0, njAchat, 8, debut, fin);
  EXPECT_EQ(debut + ":" + fin, "1:Fzzzzzzzzzzzz");
  EXPECT_EQ(DerniereSaisieJournal(3, 2024), "03/2024");
  // Month 0 gives an empty text, whatever the year.
  EXPECT_EQ(DerniereSaisieJournal(0, 2024), "");
}

TEST(TransfertImputation, RacinesDesDeuxComptes) {
  struct {
    const char* Origine;
    const char* Cible;
    bool Differentes;
  } const cas[] = {{"601000", "601900", false}, {"601000", "602000", true},  {"CDUPONT", "CMARTIN", false},
                   {"CDUPONT", "411000", true}, {"471000", "601000", false}, {"", "601000", false},
                   {"601000", "", false}};
  // General accounts differ from the third digit here (601 against 602), third parties by their
  // letter. An origin of 471000 or an empty side raises no warning.
  for (const auto& c : cas)
    EXPECT_EQ(TTransfertImputation::RacinesDifferentes(c.Origine, c.Cible), c.Differentes) << c.Origine << " " << c.Cible;
  TTransfertImputation t;
  // The single line and the list replace each other: the last setter called decides what Lignes
  // returns, and setting a list puts LeCode back to -1.
  t.SetLstLeCode({4, 5});
  t.SetLeCode(7);
  EXPECT_EQ(t.Lignes(), std::vector<int32_t>{7});
  t.SetLstLeCode({4, 5});
  EXPECT_EQ(t.LeCode(), -1);
  EXPECT_EQ(t.Lignes(), (std::vector<int32_t>{4, 5}));
}

TEST(Libelles, MasqueDeLibelleEtBarreVerticale) {
  // A blank mask falls back to the account's label.
  EXPECT_EQ(UtilsSaisie::ConstruireLibelle("  ", "P1", "R1", "Achats", 3, 2, 2024), "Achats");
  EXPECT_EQ(UtilsSaisie::ConstruireLibelle(" [PIECE]-[REF_PIECE] [CPT_LIB] [DATE] ", "P1", "R1", "Achats", 3, 2, 2024),
            "P1-R1 Achats 03/02/2024");
  EXPECT_EQ(UtilsSaisie::ConstruireLibelle("[piece]", "P1", "", "", 3, 2, 2024), "[piece]");  // tags keep their case
  // The date is checked even though this mask has no [DATE]: 30 February throws.
  EXPECT_ANY_THROW(UtilsSaisie::ConstruireLibelle("[PIECE]", "P1", "", "", 30, 2, 2024));
  EXPECT_EQ(ToucheLibelle(U'|'), U'-');
  EXPECT_EQ(ToucheLibelle(U'é'), U'é');
}

}  // namespace
}  // namespace kel
