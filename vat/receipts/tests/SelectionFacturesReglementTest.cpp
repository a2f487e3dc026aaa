// The invoice selection of a settlement on a CA3 dossier: two sales invoices of the customer (1 200,00 and
// 600,00) and a settlement of 1 200,00 on the bank journal. The lines shown, the preselection, the ticking of a
// whole entry, the remainder, the lettering of the settlement with the ticked lines and its check, the transfer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Format.h"
#include "vat/receipts/RepartitionTVAEncais.h"
#include "vat/receipts/SelectionFacturesReglement.h"

namespace kel {
namespace {

Currency MtS(double v) { return Currency::DepuisDouble(v); }

class SelectionFactures : public TDossierOuvertTest {
protected:
  SelectionFactures() {
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CA3_COL) VALUES (\"TN\", 20, \"445710\", \"08\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_COL) VALUES (\"706000\", "
        "\"Ventes\", \"G\", \"E\", \"TN\", \"A1\", FALSE)");
    for (const char* c : {"445710", "512000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Compte\", \"G\", FALSE)", c));
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_TYPE_TVA, CPT_COL, CPT_LETTRABLE) VALUES "
        "(\"C001\", \"Client\", \"C\", \"706000\", \"E\", FALSE, \"O\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"BQ\", \"Banque\", 3, \"B\")");
    Rafraichir(Compta().TableCOMPTE());
    Rafraichir(Compta().TableTVA());
    Rafraichir(Compta().TableJOURNAL());
    CreerTableTVARepart();
    F1200 = Ecriture("VT", 5, "F1", {{"C001", 1200, 0}, {"706000", 0, 1000}, {"445710", 0, 200}});
    F600 = Ecriture("VT", 8, "F2", {{"C001", 600, 0}, {"706000", 0, 500}, {"445710", 0, 100}});
    Reglement = Ecriture("BQ", 20, "R1", {{"512000", 1200, 0}, {"C001", 0, 1200}});
    S.LeCode = Reglement.second;
    S.DateEcr = EncodeDate(2024, 2, 20);
    S.CptCode = "C001";
    S.Solde = MtS(-1200);
  }
  struct TLigne {
    const char* Compte;
    double Debit, Credit;
  };
  // An entry of February 2024; its code and the code of its customer line.
  static std::pair<int32_t, int32_t> Ecriture(const char* Journal, int Jour, const char* Piece, const std::vector<TLigne>& Lignes) {
    TGenererEcriture g;
    EXPECT_EQ(g.InitEcriture(2024, 2, 'E', Journal, false, Piece, "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    for (const TLigne& l : Lignes)
      EXPECT_EQ(g._AjouterLigne(Jour, Piece, "", std::string("Facture ") + Piece, MtS(l.Debit), MtS(l.Credit), l.Compte,
                                std::string(l.Compte) == "706000" ? "TN" : "", 1.0, 0, 'R', Currency(), "", "", "", false,
                                Currency(), "", ""),
                eeOk);
    EXPECT_EQ(g.Valider(false), eeOk);
    int32_t client = -1;
    for (size_t i = 0; i < Lignes.size(); ++i)
      if (std::string(Lignes[i].Compte) == "C001") client = g.LLignes(static_cast<int32_t>(i)).LE_CODE;
    return {g.GetEcriture().ECR_CODE, client};
  }
  std::vector<std::string> Vue() const {
    std::vector<std::string> r;
    for (size_t i = 0; i < S.Lignes().size(); ++i) {
      const TLigneFactureReglement& l = S.Lignes()[i];
      r.push_back(Format("%s|%.2f|%s|%s", Trim(l.Piece), l.SoldeCum.EnDouble(), S.Cochee(i) ? "x" : "", l.Lettrage));
    }
    return r;
  }
  static std::string Lettre(int32_t LeCode) {
    const std::vector<std::string> l =
        LignesRequete(Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE = %d", LeCode), "DB_D_COMPTA");
    return l.empty() ? "?" : Trim(l[0]);
  }
  std::pair<int32_t, int32_t> F1200, F600, Reglement;
  TSelectionFacturesReglement S;
};

TEST_F(SelectionFactures, CocheResteEtTransfert) {
  ASSERT_TRUE(S.Charger());
  // Latest first, the settlement itself left out; the 1 200,00 invoice preselected.
  EXPECT_EQ(Vue(), (std::vector<std::string>{"F2|600.00||", "F1|1800.00|x|"}));
  EXPECT_EQ(S.Reste(), Currency());
  // Ticking the other invoice: the remainder goes negative; unticking it gives it back.
  S.Basculer(0);
  EXPECT_EQ(S.Reste(), MtS(-600));
  EXPECT_EQ(S.SoldeLigneSel(), MtS(1800));
  S.Basculer(0);
  S.Basculer(1);
  EXPECT_EQ(S.Reste(), MtS(1200));
  S.Basculer(1);
  std::string piece, libelle;
  ASSERT_TRUE(S.Valider("", piece, libelle));
  const std::vector<TLigneTVARepart> rangs = LireTableTVARepart();
  ASSERT_EQ(rangs.size(), 1u);
  EXPECT_EQ(rangs[0].MtTTC, MtS(1200));
  EXPECT_EQ(rangs[0].LeCodeSrc, F1200.second);
  EXPECT_EQ(piece, "F1");
  // The date limit: an invoice after the settlement is shown only without it.
  Ecriture("VT", 25, "F3", {{"C001", 120, 0}, {"706000", 0, 100}, {"445710", 0, 20}});
  S.Recharger();
  EXPECT_EQ(S.Lignes().size(), 2u);
  S.ArreterADate = false;
  S.Recharger();
  EXPECT_EQ(Trim(S.Lignes().at(0).Piece), "F3");
}

// The sort by column: on the date, latest first at opening; a click on another column sorts it ascending, a second
// one reverses it; the running balance follows the order shown; the tick and balance columns do not sort.
TEST_F(SelectionFactures, TriParColonne) {
  ASSERT_TRUE(S.Charger());
  EXPECT_EQ(S.ColonneTri, 0);
  EXPECT_FALSE(S.TriCroissant);
  const struct {
    int Colonne;
    bool Trie, Croissant;
    std::vector<std::string> Vue;
  } cas[] = {{4, true, true, {"F2|600.00|", "F1|1800.00|x"}},
             {4, true, false, {"F1|1200.00|x", "F2|1800.00|"}},
             {2, true, true, {"F1|1200.00|x", "F2|1800.00|"}},
             {2, true, false, {"F2|600.00|", "F1|1800.00|x"}},
             {0, true, true, {"F1|1200.00|x", "F2|1800.00|"}},
             {5, false, true, {"F1|1200.00|x", "F2|1800.00|"}},
             {8, false, true, {"F1|1200.00|x", "F2|1800.00|"}}};
  for (const auto& c : cas) {
    EXPECT_EQ(S.Trier(c.Colonne), c.Trie) << c.Colonne;
    EXPECT_EQ(S.TriCroissant, c.Croissant) << c.Colonne;
    std::vector<std::string> vue;
    for (const std::string& l : Vue()) vue.push_back(l.substr(0, l.rfind('|')));
    EXPECT_EQ(vue, c.Vue) << c.Colonne;
  }
  // The archive's columns on the prior exercise: none here, nothing shown and no error.
  S.PeriodeN1 = true;
  EXPECT_TRUE(S.Trier(3));
  EXPECT_TRUE(S.Lignes().empty());
}

TEST_F(SelectionFactures, LettrageEtDelettrage) {
  EXPECT_TRUE(S.CompteLettrable());
  ASSERT_TRUE(S.Charger());
  std::string partiel;
  EXPECT_EQ(S.ControlerLettrage(partiel), "");
  const std::string code = S.Lettrer(Reglement.second, partiel);
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(Lettre(Reglement.second), code);
  EXPECT_EQ(Lettre(F1200.second), code);
  EXPECT_EQ(Lettre(F600.second), "");
  // The lettered invoice leaves the list; shown again with the lettered lines, it cannot be ticked any more,
  // and a lettered line among the ticked ones stops the lettering.
  S.Cochees().clear();
  S.Recharger();
  EXPECT_EQ(Vue(), std::vector<std::string>{"F2|600.00||"});
  S.AfficherLettrees = true;
  S.Recharger();
  EXPECT_EQ(Vue(), (std::vector<std::string>{"F2|600.00||", "F1|1800.00||" + code}));
  S.Basculer(1);
  EXPECT_FALSE(S.Cochee(1));
  S.Cochees().insert(F1200.second);
  EXPECT_EQ(S.ControlerLettrage(partiel), "Vous ne pouvez pas lettrer des lignes déjà lettrées !");
  S.Delettrer(code);
  EXPECT_EQ(Lettre(Reglement.second), "");
  EXPECT_EQ(Lettre(F1200.second), "");
}

TEST_F(SelectionFactures, RienAMontrer) {
  S.CptCode = "C999";
  EXPECT_FALSE(S.Charger());
  EXPECT_TRUE(S.Lignes().empty());
  EXPECT_FALSE(S.CompteLettrable());
}

}  // namespace
}  // namespace kel
