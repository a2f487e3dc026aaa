// The loan schedule print read back from its PDF: subtotals by exercise, "(suite...)" from a loan's second page,
// the loan's "Reste Dû" its last line's, a loan in francs converted with its warning on its own page; an empty
// range prints nothing.
#include <QApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_EditionTableau.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/tests/PagesEnregistrees.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/loans/Emprunt.h"
#include "yearend/loans/EtatsEmprunt.h"
#include "yearend/loans/PeriodesPrevisionnel.h"
#include "yearend/loans/SaisieEmprunt.h"
#include "yearend/loans/qt/F_EditionAsEmpruntEtats.h"
#include "yearend/loans/qt/F_EditionAsEmpruntTableauAmortissement.h"

namespace kel {
namespace {

class EditionTableauEmprunt : public TDossierOuvertMagasinTest {
protected:
  EditionTableauEmprunt() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.Post();
  }
  ~EditionTableauEmprunt() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // A constant-payment loan of 12 000 at 6 %, monthly, its schedule built.
  static void Emprunt(const char* Numero, char Monnaie, TDateTime Debloc, int Duree, bool Coche = true, bool Echoir = false) {
    const KELValSQL& l = KELValSQLJet::Instance();
    Rev(Format("INSERT INTO EMPRUNT (EMP_NUMERO, EMP_OBJET, EMP_NOM_PRET, CPT_CODE, EMP_MONNAIE, EMP_MT_NOMINAL, EMP_MT_DEBLOC, "
               "EMP_DATE_DEBLOC, EMP_DATE_PREM_VERS, EMP_DUREE, EMP_JOUR_ECH, EMP_PERIODICITE, EMP_MODE_CALC, EMP_TX_INT, "
               "EMP_COCHER, EMP_ECHOIR) VALUES (%s, 'Camion', 'Banque', '164100', '%c', 12000, 12000, %s, %s, %d, 1, 0, 0, 6, %s, %s)",
               l.Texte(Numero), Monnaie, l.LaDate(Debloc), l.LaDate(Debloc + 31), Duree, l.Booleen(Coche), l.Booleen(Echoir)));
    TEmprunt e;
    e.SetNumeroEmprunt(Numero);
    e.Tableau().Calculer(true);
  }
  static std::vector<std::string> Pages(TQuickRep& Rapport) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("etab" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(Rapport, pdf);
    std::vector<std::string> pages = test::PagesMotsPDF(pdf);
    std::filesystem::remove(pdf);
    return pages;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(EditionTableauEmprunt, SousTotauxParExercice) {
  ASSERT_TRUE(Ouvert());
  Emprunt("A", 'E', EncodeDate(2023, 1, 1), 48);
  Emprunt("B", 'F', EncodeDate(2021, 11, 1), 2);
  EnregistrerEditionsEmprunts();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRAsEmpruntTableauAmortissement");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  auto* t = dynamic_cast<TIQRAsEmpruntTableauAmortissement*>(e.get());
  ASSERT_NE(t, nullptr);
  // The print date shown, as the firm's setting may ask.
  const TContexteEdition avant = ContexteEdition();
  ContexteEdition().AfficherDateEdition = [] { return true; };
  const std::vector<std::string> pages = Pages(t->Edition()->Rapport());
  ContexteEdition() = avant;
  e->Liberer();
  ASSERT_EQ(pages.size(), 3u);
  const auto contient = [&pages](size_t Page, const std::string& Texte) {
    return pages[Page].find(Texte) != std::string::npos;
  };
  // A: its 48 payments from February 2023 over two pages, one subtotal per exercise.
  for (const char* l : {"Emprunt A - Camion\n", "Total ex. N-1 3 100,02 598,09 2 501,93 9 498,07\n",
                        "Total ex. N 3 381,84 491,25 2 890,59 6 607,48\n", "Total ex. N+1 3 381,84 312,97 3 068,87 3 538,61\n"})
    EXPECT_TRUE(contient(0, l)) << l << pages[0];
  EXPECT_FALSE(contient(0, "(suite...)"));
  // The monthly rate of 6 % a year, with the decimal comma.
  EXPECT_TRUE(contient(0, " 0,5000 ")) << pages[0];
  EXPECT_FALSE(contient(0, "0.5000")) << pages[0];
  // The foot of each page: the date and time of the print before its number.
  const std::string aujourdhui = DateToStr(std::trunc(Now()));
  for (size_t p = 0; p < pages.size(); ++p) {
    const size_t date = pages[p].find(aujourdhui + " - ");
    EXPECT_TRUE(date != std::string::npos && pages[p].find("Page - " + std::to_string(p + 1), date) != std::string::npos)
        << pages[p];
  }
  for (const char* l : {"Emprunt A - Camion (suite...)\n", "Total ex. N+2 3 381,84 123,69 3 258,15 280,46\n",
                        // The last line leaves nothing due: the loan's "Reste Dû" is blank, not a sum.
                        "Total Emprunt 13 527,40 1 527,40 12 000,00\n"})
    EXPECT_TRUE(contient(1, l)) << l << pages[1];
  EXPECT_FALSE(contient(1, "Attention, la conversion"));
  // B, kept in francs, on its own page: converted, its original currency said, the warning after its total.
  for (const char* l : {"Monnaie d'origine en francs *\n", "Emprunt B - Camion\n", "01/11/2021 0 1 829,39\n",
                        "Total Emprunt 1 843,12 13,73 1 829,38\n",
                        "* Attention, la conversion de cette édition en euros peut entraîner des écarts.\n"})
    EXPECT_TRUE(contient(2, l)) << l << pages[2];
  EXPECT_FALSE(contient(2, "(suite...)"));

  // By calendar year.
  TFormEditionAsEmpruntTableauAmortissement annee;
  annee.PreparationSeule = true;
  annee.FSousTotal = tstAnneeCivile;
  ASSERT_TRUE(annee.ActiverEdition("A", "A"));
  const std::vector<std::string> civiles = Pages(annee.Rapport());
  ASSERT_FALSE(civiles.empty());
  EXPECT_NE(civiles[0].find("Total année 2023 3 100,02 598,09 2 501,93 9 498,07\n"), std::string::npos) << civiles[0];
  // The first line after a year's footer has a rule along its top; no other line has one.
  test::PagesEnregistrees enregistrees;
  ASSERT_GT(annee.Rapport().Preparer(enregistrees), 0);
  std::vector<std::string> lignes;
  for (const test::CanevasEnregistreur& page : enregistrees.Pages) {
    bool apresPied = false, trait = false;
    for (const std::string& a : page.Appels) {
      if (a.rfind("ligne ", 0) == 0) trait = true;
      if (a.rfind("texte ", 0) != 0) continue;
      const std::string texte = a.substr(a.find('\'') + 1);
      if (texte.rfind("Total année", 0) == 0) {
        apresPied = true;
      } else if (texte.size() > 10 && texte[2] == '/' && texte[5] == '/') {
        lignes.push_back(texte.substr(0, 10) + (trait ? " trait" : "") + (apresPied ? " après le pied" : ""));
        apresPied = false;
      }
      trait = false;
    }
  }
  ASSERT_GE(lignes.size(), 48u);
  for (const std::string& l : lignes)
    EXPECT_EQ(l.find("trait") != std::string::npos, l.find("après le pied") != std::string::npos) << l;
  EXPECT_NE(std::find(lignes.begin(), lignes.end(), "01/01/2024 trait après le pied"), lignes.end());
}

// The maturities load each ticked loan under the wait window, saying which; the two recaps fill under their own
// titles.
TEST_P(EditionTableauEmprunt, AttentesDesEtats) {
  ASSERT_TRUE(Ouvert());
  Emprunt("ARR", 'E', EncodeDate(2024, 3, 15), 24);
  Emprunt("NC", 'E', EncodeDate(2024, 3, 15), 24, false);
  for (const auto& [etat, attendus] :
       {std::pair{eeEtatEcheance, std::vector<std::string>{"Patientez / Chargement en cours", "Patientez / Chargement de ARR"}},
        {eeRecapInterets, {"Edition des intérêts / Traitement en cours..."}},
        {eeRecapCapital, {"Edition des emprunts / Traitement en cours..."}}}) {
    std::vector<std::string> textes;
    {
      const test::TTextesAttenteNotes notes(textes);
      ConstruireEtatEmprunt(etat, "A", "ZZ");
    }
    EXPECT_EQ(textes, attendus) << static_cast<int>(etat);
  }
}

// A range without schedule rows: nothing prepared, and the preview refused with its message.
TEST_P(EditionTableauEmprunt, SelectionVide) {
  ASSERT_TRUE(Ouvert());
  TFormEditionAsEmpruntTableauAmortissement f;
  f.ChargerBornesEmprunts();
  EXPECT_EQ(f.EmpDebut, "");
  EXPECT_EQ(f.EmpFin, "");
  f.PreparationSeule = true;
  EXPECT_FALSE(f.ActiverEdition(f.EmpDebut, f.EmpFin));
  Rev("INSERT INTO EMPRUNT (EMP_NUMERO, EMP_MT_NOMINAL) VALUES ('Z', 1000)");
  f.PreparationSeule = false;
  EXPECT_FALSE(f.ActiverEdition("Z", "Z"));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
}

TEST(LibelleTotalEmprunt, ParMillesime) {
  for (const auto& [m, l] : {std::pair{0, "Total ex. N"}, {1, "Total ex. N+1"}, {2, "Total ex. N+2"}, {-1, "Total ex. N-1"},
                             {-99, "Total ex. N-99"}})
    EXPECT_EQ(LibelleTotalMillesime(m), l);
}

// The statements keep the ticked loans (a loan paid in advance in the prepaid charges only, one paid in arrears in
// the accrued ones only); an unticked loan is only in the list and the sheet. The movements read back from the PDF.
TEST_P(EditionTableauEmprunt, EtatsDeFinDExercice) {
  ASSERT_TRUE(Ouvert());
  Emprunt("ARR", 'E', EncodeDate(2024, 3, 15), 24);
  Emprunt("AV", 'E', EncodeDate(2024, 3, 15), 24, true, true);
  Emprunt("NC", 'E', EncodeDate(2024, 3, 15), 24, false);
  const auto numeros = [](TEtatEmprunt Etat) {
    std::string r;
    for (const std::vector<std::string>& l : ConstruireEtatEmprunt(Etat, "A", "ZZ").Lignes)
      for (const char* n : {"ARR", "AV", "NC"})
        for (const std::string& cellule : l)
          if (cellule == n || cellule.rfind(std::string(n) + " ", 0) == 0) r += std::string(n) + ";";
    return r;
  };
  EXPECT_EQ(numeros(eeCouruNonEchu), "ARR;");
  EXPECT_EQ(numeros(eeCCA), "AV;");
  for (TEtatEmprunt e : {eeNonCouruNonEchu, eeMouvementExercice, eeEtatEcheance, eeJustificationInterets, eeEtatGarantie})
    EXPECT_EQ(numeros(e), "ARR;AV;") << static_cast<int>(e);
  EXPECT_EQ(numeros(eeListeEmprunt), "ARR;AV;NC;");
  // The guarantees and the lists name their print jobs apart from their titles.
  for (const auto& [etat, titre, job] : {std::tuple{eeEtatGarantie, "Emprunts - Etat des garanties", "Emprunt - Etat des garanties"},
                                         {eeListeEmprunt, "Liste des emprunts", "Liste des Emprunts"},
                                         {eeListeEmpruntAvecCompte, "Liste des emprunts", "Liste des Emprunts"}}) {
    const TEditionTableau t = ConstruireEtatEmprunt(etat, "A", "ZZ");
    EXPECT_EQ(t.Titre, titre);
    EXPECT_EQ(CreerEditionTableau(t)->ReportTitle, job);
  }
  const TEditionTableau fiche = ConstruireEtatEmprunt(eeCaracteristique, "A", "ZZ");
  ASSERT_EQ(fiche.GroupesLignes.size(), 3u);
  EXPECT_EQ(fiche.GroupesLignes[2].EnTete[0], "Emprunt NC");
  // The sheet is in each loan's own currency, unconverted: a loan in francs says so, and the page does not claim
  // the dossier's.
  Emprunt("FR", 'F', EncodeDate(2024, 3, 15), 24);
  const TEditionTableau francs = ConstruireEtatEmprunt(eeCaracteristique, "FR", "FR");
  ASSERT_EQ(francs.GroupesLignes.size(), 1u);
  EXPECT_EQ(francs.GroupesLignes[0].EnTete, (std::vector<std::string>{"Emprunt FR", "Exprimé en francs"}));
  for (const std::string& t : francs.EnTetes) EXPECT_EQ(t.find("Exprimé en"), std::string::npos) << t;
  Rev("DELETE FROM AMORTISSEMENT WHERE EMP_NUMERO = 'FR'");
  Rev("DELETE FROM EMPRUNT WHERE EMP_NUMERO = 'FR'");
  // The accrued interest of ARR at 31/12 (payment of 15/01/2025) is half a month's: in the total.
  const TEditionTableau couru = ConstruireEtatEmprunt(eeCouruNonEchu, "A", "ZZ");
  ASSERT_EQ(couru.Lignes.size(), 1u);
  EXPECT_FALSE(couru.Lignes[0][6].empty());
  EXPECT_EQ(couru.Totaux[6], couru.Lignes[0][6]);

  EnregistrerEditionsEmprunts();
  std::unique_ptr<TIntegrationQR> m = CreerClasseIntegrationQR("TIQRAsEmpruntMouvementExercice");
  ASSERT_NE(m, nullptr);
  m->Preparer();
  m->Executer();
  EXPECT_GT(m->NbPagesEdition(), 0);
  auto* mouvements = dynamic_cast<TIQRAsEmpruntEtat*>(m.get());
  ASSERT_NE(mouvements->Rapport(), nullptr);
  const std::vector<std::string> pages = Pages(*mouvements->Rapport());
  ASSERT_FALSE(pages.empty());
  for (const char* l : {"Mouvements de l'exercice", "Auprès des établissements de crédit", "ARR - Camion", "Total Général"})
    EXPECT_NE(pages[0].find(l), std::string::npos) << l << pages[0];
  m->Liberer();

  // Only the unticked loan: the accrued statement prints nothing.
  Rev("DELETE FROM AMORTISSEMENT WHERE EMP_NUMERO <> 'NC'");
  Rev("DELETE FROM EMPRUNT WHERE EMP_NUMERO <> 'NC'");
  std::unique_ptr<TIntegrationQR> vide = CreerClasseIntegrationQR("TIQRAsEmpruntCouruNonEchu");
  vide->Preparer();
  vide->Executer();
  EXPECT_EQ(vide->NbPagesEdition(), 0);
  vide->Liberer();
  EXPECT_FALSE(ImprimerEtatEmprunt(nullptr, eeEtatGarantie, "NC", "NC"));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
}

// The forecast over N..N+4 (a period without start left out): "Annuités" is the capital repaid with the interest,
// never the early repayment; the B4 recaps list the ticked loans by drawdown date, and with none say so.
TEST_P(EditionTableauEmprunt, PrevisionnelEtRecapitulatifsB4) {
  ASSERT_TRUE(Ouvert());
  Emprunt("Z2", 'E', EncodeDate(2024, 3, 15), 24);
  Emprunt("A1", 'E', EncodeDate(2024, 5, 15), 24);
  Rev(Format("INSERT INTO REMBOURSEMENT (REM_CODE, EMP_NUMERO, REM_DATE, REM_MT, REM_OPTION) VALUES (1, 'Z2', %s, 1000, 0)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 15))));
  TEmprunt z;
  z.SetNumeroEmprunt("Z2");
  z.Tableau().Calculer(true);
  std::array<TPeriode, 5> periodes = InitialiserPeriodesPrevisionnel();
  periodes[4] = TPeriode{};
  const TEditionTableau e = EtatPrevisionnelEmprunts("A", "ZZ", periodes);
  // The period left out keeps its column, at zero.
  ASSERT_EQ(e.Colonnes.size(), 6u);
  EXPECT_EQ(e.Colonnes[1].Titre, "Période du 01/01/2024 au 31/12/2024");
  const auto valeur = [&e](const std::string& Ligne, size_t Colonne, int Rang = 0) {
    for (const std::vector<std::string>& l : e.Lignes)
      if (l[0] == Ligne && Rang-- == 0) {
        double v = 0;
        return LireValeurTableau(l[Colonne], v) ? v : 0.0;
      }
    ADD_FAILURE() << Ligne;
    return 0.0;
  };
  EXPECT_DOUBLE_EQ(valeur("Remboursements anticipés", 1), 1000);
  for (const std::vector<std::string>& l : e.Lignes)
    if (!l[1].empty()) EXPECT_EQ(l[5], "0,00") << l[0];
  EXPECT_DOUBLE_EQ(valeur("Déblocages", 1), 24000);
  EXPECT_NEAR(valeur("Annuités", 1), valeur("Remboursements", 1) + valeur("Payés", 1), 0.005);
  EXPECT_NEAR(valeur("Fin de la période", 1),
              valeur("Début de la période", 1) + valeur("Déblocages", 1) - valeur("Remboursements", 1) -
                  valeur("Remboursements anticipés", 1),
              0.02);
  EXPECT_NEAR(valeur("Total", 1, 0), valeur("Payés", 1) - valeur("Courus non échus début", 1) + valeur("Courus non échus fin", 1),
              0.005);

  const TEditionTableau interets = RecapInteretsEmprunts("A", "ZZ");
  ASSERT_EQ(interets.Lignes.size(), 2u);
  EXPECT_EQ(interets.Lignes[0][0], "Z2");
  EXPECT_EQ(interets.Lignes[0][4], "6%");
  EXPECT_EQ(interets.Totaux[0], "Totaux");
  EXPECT_EQ(CreerEditionTableau(interets)->ReportTitle, "Récapitulatif des emprunts (intérêts)");
  const TEditionTableau capital = RecapCapitalEmprunts("A", "ZZ");
  ASSERT_EQ(capital.Lignes.size(), 2u);
  EXPECT_EQ(capital.Lignes[1][0], "A1");
  EXPECT_EQ(capital.Lignes[1][4], "24 m");
  EXPECT_EQ(CreerEditionTableau(capital)->ReportTitle, "Récapitulatif des emprunts (capital)");

  Rev("UPDATE EMPRUNT SET EMP_COCHER = FALSE");
  EXPECT_TRUE(EtatPrevisionnelEmprunts("A", "ZZ", periodes).Lignes.empty());
  ApercuRecapitulatifB4();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
}

KEL_INSTANCIER_MAGASINS(EditionTableauEmprunt);

}  // namespace
}  // namespace kel
