// The lists under an entry line: what their writing operations leave in a real dossier (SQLite store), the
// interchange-export mode that writes nothing, the fast mode whose items cannot be changed, loading with and
// without the entry caches, and the statements repeated on the web copy of the dossier (a test double).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/engine/BAPBAE.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/tests/DossierListesTest.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

// Whole units suffice for most amounts here; the two tests that need decimals (50.25 and 12.5) go
// through Currency::DepuisDouble.
Currency Mt(int64_t Unites) { return Currency::DepuisEntier(Unites); }

// ---- In memory only ----

TEST(ListesLigneMemoire, IndexHorsLimitesEtTaille) {
  // Valid indexes run from 0 to GetCount() - 1. Reading at 0 in an empty list, writing at 2 in a
  // list of two and deleting at -1 must each raise ERangeError.
  TListeBAPs baps;
  EXPECT_THROW(baps.LBAPs(0), ERangeError);
  // Growing the list creates items that can be overwritten straight away: index 1 accepts EBAPs
  // although nothing was added with Ajouter.
  baps.SetCount(2);
  EXPECT_EQ(baps.GetCount(), 2);
  TBAP b;
  b.BAP_VALIDATEUR = "V";
  baps.EBAPs(1, b);
  EXPECT_EQ(baps.LBAPs(1).BAP_VALIDATEUR, "V");
  EXPECT_THROW(baps.EBAPs(2, b), ERangeError);
  EXPECT_THROW(baps.Supprimer(-1), ERangeError);
  baps.SetCount(1);
  EXPECT_EQ(baps.GetCount(), 1);
  EXPECT_THROW(baps.SetCount(-1), ERangeError);
}

TEST(ListesLigneMemoire, ModeExportNEcritRienEtRefuseUneSecondeEcheance) {
  // No dossier is open: any statement would fail.
  auto echeances = CreerListeEcheances(42, true);
  // In export mode the item gets the marker code -3 in place of a database key, and takes its
  // LE_CODE (42) from the list.
  echeances->Ajouter(EncodeDate(2024, 3, 1), Mt(10), 0, 0, 0, 'R', false, 0);
  EXPECT_EQ(echeances->LEcheances(0).ECH_CODE, -3);
  EXPECT_EQ(echeances->LEcheances(0).LE_CODE, 42);
  EXPECT_EQ(MessageEGestion([&] { echeances->Ajouter(EncodeDate(2024, 4, 1), Mt(5), 0, 0, 0, 'R', false, 0); }),
            "Dans un export IN il est impossible d'avoir plusieurs échéances !");
  // The refusal must come before the item is stored, hence the count still at 1.
  EXPECT_EQ(echeances->GetCount(), 1);
  TEcheance e = echeances->LEcheances(0);
  e.ECH_MONTANT = Mt(11);
  // Code -3 can be modified and cleared, whereas the -1 of the fast mode is refused in the dossier
  // tests below. The two markers must therefore stay distinct.
  echeances->Modifier(0, e);
  EXPECT_EQ(echeances->LEcheances(0).ECH_MONTANT, Mt(11));
  echeances->ToutSupprimer();
  EXPECT_EQ(echeances->GetCount(), 0);

  auto analytique = CreerListeAnalytique(42, true);
  // Debit and credit alternate in the four amounts: 0, 7, 0, 7 is a credit of 7, read back in
  // ANA_CRE. The quantities come after the fast-mode flag.
  analytique->Ajouter("A", "", "", Mt(0), Mt(7), Mt(0), Mt(7), false, Mt(1), Mt(0));
  EXPECT_EQ(analytique->LAnalytique(0).ANA_CODE, -3);
  EXPECT_EQ(analytique->LAnalytique(0).ANA_CRE, Mt(7));
  analytique->Supprimer(0);
  EXPECT_EQ(analytique->GetCount(), 0);
}

TEST(ListesLigneMemoire, AnalytiqueExigeUnSeulSens) {
  auto analytique = CreerListeAnalytique(1, true);
  // The same value fills all four amounts, so 0 leaves both sides empty and 5 fills both. The two
  // cases share one message, and neither may leave an item in the list.
  for (const Currency m : {Mt(0), Mt(5)})  // neither side, both sides
    EXPECT_EQ(MessageEGestion([&] { analytique->Ajouter("A", "", "", m, m, m, m, false, Mt(0), Mt(0)); }),
              "Analytique : impossible de renseigner le débit et le crédit !");
  EXPECT_EQ(analytique->GetCount(), 0);
}

TEST(ListesLigneMemoire, RetirerUneEcheanceLibereSesApprobations) {
  TListeEcheances echeances(1, true);
  TEcheance e;
  e.BAPs = CreerListeBAPs();
  // The weak pointer watches the approvals without owning them. Once e.BAPs is reset, the list's
  // item is the last owner, so an expired pointer after Supprimer shows that the list let go of
  // them. Without that reset, the local variable would keep them alive and the check would fail.
  std::weak_ptr<IListeBAPs> baps = e.BAPs;
  echeances.AjouterEnregCache(e);
  e.BAPs.reset();
  echeances.Supprimer(0);
  EXPECT_TRUE(baps.expired());
}

// ---- In a dossier ----

class ListesLigne : public TDossierListes {
protected:
  // The order matters: the entry names the journal, and the line needs the code of the entry.
  // GoogleTest builds a new fixture for each test, so each one starts from its own line.
  ListesLigne() {
    Journal("AC", 1);
    FEcr = Ecriture("AC", 2024, 3);
    FLigne = Ligne(FEcr, "F001", 4);
  }
  int32_t FEcr = 0;
  int32_t FLigne = 0;

  // Reads the table and not the list, to judge what was really stored. Rows come in code order and
  // ECH_DATE is not selected, so a changed date does not show here.
  static std::vector<std::string> Echeances(int32_t LeCode) {
    return Lignes(Format("SELECT ECH_CODE, LE_CODE, ECH_MONTANT, ECH_VAL_ECR, ECH_BQE_DOSSIER, ECH_BQE_TIERS, ECH_REGL "
                         "FROM ECHEANCE WHERE LE_CODE = %d ORDER BY ECH_CODE",
                         LeCode));
  }
  // Summary of an item in memory, date included, so that a written list and a reloaded one can be
  // compared as text.
  static std::string Resume(const TEcheance& e) {
    return Format("%d|%d|%s|%s|%d|%d|%d|%c", e.ECH_CODE, e.LE_CODE, FormatDateTime("dd/mm/yyyy", e.ECH_DATE),
                  CurrToStr(e.ECH_MONTANT), e.ECH_VAL_ECR, e.ECH_BQE_DOSSIER, e.ECH_BQE_TIERS, e.ECH_REGL);
  }
};

TEST_F(ListesLigne, EcheancesAjouteesModifieesSupprimees) {
  auto liste = CreerListeEcheances(FLigne, false);
  liste->Ajouter(EncodeDate(2024, 4, 30), Currency::DepuisDouble(50.25), 0, 2, 3, 'C', false, 0);
  liste->Ajouter(EncodeDate(2024, 5, 31), Mt(20), 0, 0, 0, 'R', true, 0);  // fast mode: code not asked
  const TEcheance premiere = liste->LEcheances(0);
  EXPECT_GT(premiere.ECH_CODE, 0);
  EXPECT_EQ(liste->LEcheances(1).ECH_CODE, -1);
  // Both rows are in the table, the fast-mode one included: that mode skips only the reading of
  // the new code, which leaves -1 in the item.
  const std::vector<std::string> lues = Echeances(FLigne);
  ASSERT_EQ(lues.size(), 2u);
  EXPECT_EQ(lues[0], Format("%d|%d|50,25|0|2|3|C", premiere.ECH_CODE, FLigne));

  // Changing only the date keeps the due date's approvals; changing its amount deletes them.
  Sql(RequeteAjoutBAPEcheance(premiere.ECH_CODE, "V", EncodeDate(2024, 4, 1), false));
  // Control row: no item of the list has code 999, so this approval must survive every deletion
  // below. A DELETE that forgot its filter on ECH_CODE would remove it.
  Sql(RequeteAjoutBAPEcheance(999, "V", EncodeDate(2024, 4, 1), false));
  TEcheance e = premiere;
  e.ECH_DATE = EncodeDate(2024, 6, 15);
  liste->Modifier(0, e);
  EXPECT_EQ(CompterLignes(Format("SELECT * FROM BAP_BAE WHERE ECH_CODE = %d", e.ECH_CODE)), 1);
  e.ECH_MONTANT = Mt(60);
  e.ECH_REGL = 'V';
  liste->Modifier(0, e);
  EXPECT_EQ(CompterLignes(Format("SELECT * FROM BAP_BAE WHERE ECH_CODE = %d", e.ECH_CODE)), 0);
  EXPECT_EQ(CompterLignes("SELECT * FROM BAP_BAE WHERE ECH_CODE = 999"), 1);
  EXPECT_EQ(Echeances(FLigne)[0], Format("%d|%d|60|0|2|3|V", e.ECH_CODE, FLigne));

  // The fast-mode item cannot be changed nor deleted; the change stays in memory.
  TEcheance rapide = liste->LEcheances(1);
  rapide.ECH_MONTANT = Mt(21);
  EXPECT_EQ(MessageEGestion([&] { liste->Modifier(1, rapide); }), "Impossible de modifier une échéance vide !");
  // The item is replaced before the exception is raised. Code that catches the refusal cannot
  // assume that the list still holds the old values.
  EXPECT_EQ(liste->LEcheances(1).ECH_MONTANT, Mt(21));
  // Supprimer is called on the concrete class. The ASSERT ends the test here, before a null
  // pointer is used, if the factory returned another implementation.
  auto* concrete = dynamic_cast<TListeEcheances*>(liste.get());
  ASSERT_NE(concrete, nullptr);
  EXPECT_EQ(MessageEGestion([&] { concrete->Supprimer(1); }), "Impossible de supprimer une échéance vide !");

  // A deleted due date takes its approvals with it: none is left for a due date that is gone.
  Sql(RequeteAjoutBAPEcheance(e.ECH_CODE, "V", EncodeDate(2024, 4, 1), false));
  concrete->Supprimer(0);
  EXPECT_EQ(liste->GetCount(), 1);
  EXPECT_EQ(Echeances(FLigne).size(), 1u);
  EXPECT_EQ(CompterLignes(Format("SELECT * FROM BAP_BAE WHERE ECH_CODE = %d", e.ECH_CODE)), 0);
  EXPECT_EQ(CompterLignes("SELECT * FROM BAP_BAE WHERE ECH_CODE = 999"), 1);
}

TEST_F(ListesLigne, ChargementAvecEtSansCacheDonneLesMemesEcheances) {
  const int32_t ligne2 = Ligne(FEcr, "F002", 4);
  auto l1 = CreerListeEcheances(FLigne, false);
  auto l2 = CreerListeEcheances(ligne2, false);
  // Added out of date order on purpose: June, April, then May. Loading must give April, May, June,
  // that is items 1, 2 and 0 of the writing list.
  l1->Ajouter(EncodeDate(2024, 6, 30), Mt(3), 0, 0, 0, 'R', false, 0);
  // Same date as one of the first line's due dates, so the cache has to separate the items by
  // line.
  l2->Ajouter(EncodeDate(2024, 4, 30), Mt(7), 5, 0, 0, 'T', false, 0);
  // A null settlement character must also come back from storage as it was written.
  l1->Ajouter(EncodeDate(2024, 4, 30), Mt(1), 0, 0, 0, '\0', false, 0);
  l1->Ajouter(EncodeDate(2024, 5, 31), Mt(2), 0, 0, 0, 'R', false, 0);

  auto resumes = [](IListeEcheances& l) {
    std::vector<std::string> r;
    for (int32_t i = 0; i < l.GetCount(); ++i) r.push_back(Resume(l.LEcheances(i)));
    return r;
  };
  TListeEcheances sansCache;
  sansCache.ChargerEcheances(FLigne, nullptr);
  // The cache is built for the entry, not for a line: this one instance serves both lines here and
  // the empty one below. It is created once the rows are in place.
  TCacheEcheanceEcriture cache(FEcr);
  TListeEcheances avecCache, avecCache2;
  avecCache.ChargerEcheances(FLigne, &cache);
  avecCache2.ChargerEcheances(ligne2, &cache);

  const std::vector<std::string> attendu = {Resume(l1->LEcheances(1)), Resume(l1->LEcheances(2)),
                                            Resume(l1->LEcheances(0))};  // by date
  EXPECT_EQ(resumes(sansCache), attendu);
  EXPECT_EQ(resumes(avecCache), attendu);
  EXPECT_EQ(resumes(avecCache2), std::vector<std::string>{Resume(l2->LEcheances(0))});
  // A list built without arguments takes its line code from the loading call.
  EXPECT_EQ(sansCache.GetLeCode(), FLigne);

  // A line without due date loads nothing from the cache.
  TListeEcheances vide;
  vide.ChargerEcheances(Ligne(FEcr, "F003", 4), &cache);
  EXPECT_EQ(vide.GetCount(), 0);

  // On a loaded list this deletes the stored rows too, but only those of its own line: the due
  // date of the second line remains.
  sansCache.ToutSupprimer();
  EXPECT_EQ(sansCache.GetCount(), 0);
  EXPECT_TRUE(Echeances(FLigne).empty());
  EXPECT_EQ(Echeances(ligne2).size(), 1u);
}

TEST_F(ListesLigne, AnalytiqueModifieeSupprimeeEtChargee) {
  // Rows put as the analytic insertion would, so that only the list's own statements are judged here.
  const int32_t a1 = Inserer(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_ORG, ANA_DEB_PIV, ANA_QTE) "
                                    "VALUES (%d, \"S1\", 60, 60, 0)",
                                    FLigne));
  const int32_t a2 = Inserer(Format("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB_ORG, ANA_DEB_PIV, ANA_QTE) "
                                    "VALUES (%d, \"S2\", 40, 40, 0)",
                                    FLigne));
  TCacheAnalytiqueEcriture cache(FEcr);
  TListeAnalytique liste;
  liste.ChargerAnalytique(FLigne, &cache);
  ASSERT_EQ(liste.GetCount(), 2);
  EXPECT_EQ(liste.LAnalytique(0).ANA_CODE, a1);
  EXPECT_EQ(liste.LAnalytique(1).ANA_N1, "S2");
  EXPECT_EQ(liste.LAnalytique(1).ANA_DEB, Mt(40));

  TAnalytique a = liste.LAnalytique(0);
  // The value holds both an apostrophe and a double quote, and must come back unchanged: the
  // writing statement has to escape whichever one delimits its text.
  a.ANA_N2 = "l'\"x";
  // The two debits differ (55 and 56) so that swapped columns would show: ANA_DEB goes to
  // ANA_DEB_ORG, ANA_DEB_PIV to the column of its name.
  a.ANA_DEB = Mt(55);
  a.ANA_DEB_PIV = Mt(56);
  a.ANA_QTE = Mt(2);
  a.ANA_QTE2 = Mt(3);
  liste.Modifier(0, a);
  EXPECT_EQ(Lignes(Format("SELECT ANA_N1, ANA_N2, ANA_DEB_ORG, ANA_DEB_PIV, ANA_QTE, ANA_QTE2, LE_CODE FROM "
                          "ANALYTIQUE WHERE ANA_CODE = %d",
                          a1)),
            std::vector<std::string>{Format("S1|l'\"x|55|56|2|3|%d", FLigne)});

  liste.Supprimer(1);
  EXPECT_EQ(CompterLignes(Format("SELECT * FROM ANALYTIQUE WHERE ANA_CODE = %d", a2)), 0);
  TListeAnalytique relue;
  // Loaded without a cache, the list shows the state after both operations: one row left, with the
  // modified 56.
  relue.ChargerAnalytique(FLigne, nullptr);
  ASSERT_EQ(relue.GetCount(), 1);
  EXPECT_EQ(relue.LAnalytique(0).ANA_DEB_PIV, Mt(56));

  TAnalytique vide = a;
  vide.ANA_CODE = -1;
  // Puts an item with the fast-mode code behind the loaded one, at index 1, without going through
  // an insertion.
  relue.AjouterEnregCache(vide);
  EXPECT_EQ(MessageEGestion([&] { relue.Modifier(1, vide); }), "Impossible de modifer une ligne analytique vide !");
  EXPECT_EQ(MessageEGestion([&] { relue.Supprimer(1); }), "Impossible de supprimer une ligne analytique vide !");
}

TEST_F(ListesLigne, AnalytiqueAjouteeParLInsertionDesLignes) {
  TListeAnalytique liste(FLigne, false);
  liste.Ajouter("S1", "", "", Mt(0), Mt(30), Mt(0), Mt(30), false, Mt(2), Mt(0));
  liste.Ajouter("S2", "", "", Mt(70), Mt(0), Mt(70), Mt(0), true, Mt(0), Mt(0));  // fast mode
  const TAnalytique a = liste.LAnalytique(0);
  EXPECT_GT(a.ANA_CODE, 0);
  EXPECT_EQ(a.LE_CODE, FLigne);
  EXPECT_EQ(a.ANA_QTE, Mt(2));
  EXPECT_EQ(liste.LAnalytique(1).ANA_CODE, -1);
  // The list does not know the code of the fast-mode row, but the table does: it directly follows
  // that of the first row.
  EXPECT_EQ(Lignes(Format("SELECT ANA_CODE, ANA_N1 FROM ANALYTIQUE WHERE LE_CODE = %d ORDER BY ANA_CODE", FLigne)),
            (std::vector<std::string>{Format("%d|S1", a.ANA_CODE), Format("%d|S2", a.ANA_CODE + 1)}));
  EXPECT_EQ(CompterLignes(Format("SELECT * FROM ANALYTIQUE WHERE ANA_CODE = %d AND ANA_CRE_ORG = 30", a.ANA_CODE)), 1);
  EXPECT_EQ(CompterLignes("SELECT * FROM ANALYTIQUE WHERE ANA_N1 = \"S2\" AND ANA_DEB_ORG = 70"), 1);
  // The item is passed back unchanged and still refused: its code of -1 decides, not a difference
  // in its values.
  EXPECT_EQ(MessageEGestion([&] { liste.Modifier(1, liste.LAnalytique(1)); }),
            "Impossible de modifer une ligne analytique vide !");
}

TEST_F(ListesLigne, ApprobationsStockeesSelonLeurCible) {
  auto baps = CreerListeBAPs();
  // Due date 17 is not created in this test: the approval is stored from the code alone. A target
  // of 0 is stored as an empty column, hence "17||V1|1" for a due date and an empty first field
  // for a line.
  baps->Ajouter("V1", EncodeDate(2024, 3, 4), 17, 0, true);
  baps->Ajouter("V2", EncodeDate(2024, 3, 5), 0, FLigne, false);
  baps->Ajouter("V3", EncodeDate(2024, 3, 6), 0, 0, false);  // nothing stored, still listed
  baps->Ajouter("V4", EncodeDate(2024, 3, 6), -1, 0, true);  // a fast-mode due date: nothing stored
  EXPECT_EQ(baps->GetCount(), 4);
  EXPECT_EQ(Lignes("SELECT ECH_CODE, LE_CODE, BAP_BAE_VALIDATEUR, BAP_BAE_AUTOMATIQUE FROM BAP_BAE ORDER BY "
                   "BAP_BAE_CODE"),
            (std::vector<std::string>{"17||V1|1", Format("|%d|V2|0", FLigne)}));
  baps->Supprimer(0);
  baps->ToutSupprimer();
  EXPECT_EQ(baps->GetCount(), 0);
  EXPECT_EQ(CompterLignes("SELECT * FROM BAP_BAE"), 2);  // memory only
}

// ---- Web copy ----

class ListesLigneWeb : public ListesLigne {
protected:
  // The base constructor has already run when the double is installed, so its journal, entry and
  // line leave nothing in the recorded statements.
  ListesLigneWeb() {
    TCopieWebListes copie;
    copie.Connecte = [] { return true; };
    copie.LireCodes = [this](const std::string& r) {
      Lues.push_back(r);
      return Reponse;
    };
    copie.Executer = [this](const std::string& r) { Executees.push_back(r); };
    DefinirCopieWebListes(copie);
  }
  // The installed functions capture this fixture and outlive it unless removed. Without this
  // reset, a later test could call them on a destroyed object.
  ~ListesLigneWeb() override { DefinirCopieWebListes({}); }
  // Returned to every read, whatever its query, so a test sets it before the operation it
  // concerns.
  std::vector<int32_t> Reponse;
  std::vector<std::string> Lues, Executees;
};

TEST_F(ListesLigneWeb, EcheancesRepeteesSurLaCopieWeb) {
  TListeEcheances liste(FLigne, false);
  // A due date is copied only if its line matches exactly one web line. With no code or two, the
  // local addition still takes place, which is why the third one below is at index 2.
  Reponse = {};  // no web line: nothing copied
  liste.Ajouter(EncodeDate(2024, 4, 30), Mt(10), 0, 0, 0, 'R', false, 0);
  Reponse = {501, 502};  // ambiguous: nothing copied
  liste.Ajouter(EncodeDate(2024, 4, 30), Mt(10), 0, 0, 0, 'R', false, 0);
  EXPECT_TRUE(Executees.empty());
  ASSERT_FALSE(Lues.empty());
  EXPECT_EQ(Lues[0], Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_CODE_MDB = %d", FLigne));

  Reponse = {501};
  // An apostrophe as settlement character checks the quoting: it must come out between double
  // quotes. The amount is written with a point (12.5) and the date as year-month-day.
  liste.Ajouter(EncodeDate(2024, 4, 30), Currency::DepuisDouble(12.5), 1, 2, 3, '\'', false, 0);
  // The local code is stored in ECH_CODE_MDB of the web row, the key by which later changes and
  // deletions find it.
  const int32_t code = liste.LEcheances(2).ECH_CODE;
  ASSERT_EQ(Executees.size(), 1u);
  EXPECT_EQ(Executees[0], Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT, ECH_VAL_ECR, ECH_BQE_DOSSIER, "
                                 "ECH_BQE_TIERS, ECH_REGL, ECH_CODE_MDB) VALUES (501, '2024-04-30', 12.5, 1, 2, 3, "
                                 "\"'\", %d)",
                                 code));

  // A changed amount: the web due date is updated and its approvals deleted by its web code.
  Executees.clear();
  TEcheance e = liste.LEcheances(2);
  e.ECH_MONTANT = Mt(13);
  e.ECH_REGL = 'R';
  // This single answer serves two lookups: the web line, set as LE_CODE = 501 in the UPDATE, then
  // the web due date, whose approvals are deleted with ECH_CODE = 501.
  Reponse = {501};
  liste.Modifier(2, e);
  ASSERT_EQ(Executees.size(), 2u);
  EXPECT_EQ(Executees[0], Format("UPDATE ECHEANCE SET ECH_DATE = '2024-04-30', ECH_MONTANT = 13, ECH_VAL_ECR = 1, "
                                 "ECH_BQE_DOSSIER = 2, ECH_BQE_TIERS = 3, ECH_REGL = \"R\", LE_CODE = 501 WHERE "
                                 "ECH_CODE_MDB = %d",
                                 code));
  EXPECT_EQ(Lues.back(), Format("SELECT ECH_CODE FROM ECHEANCE WHERE ECH_CODE_MDB = %d", code));
  EXPECT_EQ(Executees[1], "DELETE FROM BAP_BAE WHERE ECH_CODE = 501");

  // The double only appends, so the list is emptied to leave the deletion's statement alone in the
  // comparison.
  Executees.clear();
  liste.Supprimer(2);
  EXPECT_EQ(Executees, std::vector<std::string>{Format("DELETE FROM ECHEANCE WHERE (ECH_CODE_MDB = %d)", code)});
}

}  // namespace
}  // namespace kel
