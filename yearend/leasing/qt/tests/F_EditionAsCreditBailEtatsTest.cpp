// The leasing contract list and rents payable on a real dossier (exercise 2024 reviewed on 31/12/2024), their
// tables and, through the registered integration classes, their PDF read back: the ticked contracts only when
// asked, "Nouveau dans l'exercice", a contract in francs converted, a contract whose first rent is next
// exercise's absent from the rents payable, and a type without contract printing nothing.
#include <QApplication>

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/leasing/ImmoCreditBail.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/U_EditionTableau.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/leasing/qt/F_EditionAsCreditBailEtats.h"
#include "yearend/leasing/tests/OutilsTestCreditBail.h"

namespace kel {
namespace {

using namespace test_credit_bail;

class EditionsCreditBail : public TDossierCreditBail {
protected:
  EditionsCreditBail() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
  }
  ~EditionsCreditBail() override { KelMessageDlg::DefinirDialogue(nullptr); }
  void SetUp() override {
    TDossierCreditBail::SetUp();
    if (!Ouvert()) return;
    struct TCas {
      const char* Code;
      TDateTime Origine, Ech1;
      bool Coche;
      char Monnaie;
    };
    for (const TCas& k : {TCas{"CB1", D(1, 2, 2024), D(1, 3, 2024), true, 'E'}, TCas{"CB2", D(1, 6, 2023), D(1, 7, 2023), false, 'E'},
                          TCas{"CB3", D(15, 1, 2025), D(1, 2, 2025), true, 'E'}, TCas{"CB4", D(1, 1, 2023), D(1, 2, 2023), true, 'F'}}) {
      TContratTest t;
      t.Code = k.Code;
      t.Duree = 24;
      t.Redevance = 2400;
      t.Ech1 = k.Ech1;
      t.Cocher = k.Coche;
      t.Monnaie = k.Monnaie;
      EcrireContrat(t);
      Rev(std::string("UPDATE CREDIT_BAIL SET CB_ORG = 'Banque', CB_DATE_ORG = ") + KELValSQLJet::Instance().LaDate(k.Origine) +
          " WHERE CB_CODE = '" + k.Code + "'");
      TCreditBail c;
      Construire(c, k.Code);
    }
  }
  static std::vector<std::string> Colonne(const TEditionTableau& E, size_t C) {
    std::vector<std::string> r;
    for (const auto& l : E.Lignes) r.push_back(l[C]);
    return r;
  }
  static std::vector<std::string> Pages(TQuickRep& Rapport) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("ecb" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(Rapport, pdf);
    std::vector<std::string> pages = test::PagesMotsPDF(pdf);
    std::filesystem::remove(pdf);
    return pages;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(EditionsCreditBail, ListeEtRedevancesAPayer) {
  ASSERT_TRUE(Ouvert());
  const TEditionTableau tous = ConstruireEtatCreditBail(ecbListe, tfCreditBail, false);
  EXPECT_EQ(tous.Titre, "Liste des crédits-bails");
  EXPECT_EQ(Colonne(tous, 0), (std::vector<std::string>{"CB1 - Banque", "CB2 - Banque", "CB3 - Banque", "CB4 - Banque",
                                                         "Nouveau dans l'exercice"}));
  // 900 F are 137,20 EUR; CB1 and CB3 begin in the exercise or after its start.
  EXPECT_EQ(Colonne(tous, 6), (std::vector<std::string>{"900,00", "900,00", "900,00", "137,20", "1 800,00"}));
  ASSERT_EQ(tous.Totaux.size(), 10u);
  EXPECT_EQ(tous.Totaux[6], "2 837,20");
  EXPECT_EQ(tous.Lignes[0][4], "24 M");
  EXPECT_EQ(tous.Lignes[0][5], "01/02/2026");
  const TEditionTableau coches = ConstruireEtatCreditBail(ecbListe, tfCreditBail, true);
  EXPECT_EQ(Colonne(coches, 0), (std::vector<std::string>{"CB1 - Banque", "CB3 - Banque", "CB4 - Banque",
                                                          "Nouveau dans l'exercice"}));

  // Every contract of the range but the one whose first rent is next exercise's; the ticked ones marked.
  const TEditionTableau redevances = ConstruireEtatCreditBail(ecbRedevanceAPayer, tfCreditBail, false);
  EXPECT_EQ(Colonne(redevances, 1), (std::vector<std::string>{"CB1 - Banque - ", "CB2 - Banque - ", "CB4 - Banque - ",
                                                              "Total Sélectionné"}));
  EXPECT_EQ(Colonne(redevances, 0), (std::vector<std::string>{"X", "", "X", ""}));
  ASSERT_EQ(redevances.Totaux.size(), 11u);
  EXPECT_EQ(redevances.Totaux[1], "Total");

  // The integration classes print every contract of their type; the other type has none.
  EnregistrerEditionsCreditBail();
  std::unique_ptr<TIntegrationQR> liste = CreerClasseIntegrationQR("TIQRAsCBListe");
  ASSERT_NE(liste, nullptr);
  liste->Preparer();
  liste->Executer();
  EXPECT_GT(liste->NbPagesEdition(), 0);
  auto* etat = dynamic_cast<TIQRAsCreditBailEtat*>(liste.get());
  ASSERT_NE(etat, nullptr);
  ASSERT_NE(etat->Rapport(), nullptr);
  const std::vector<std::string> pages = Pages(*etat->Rapport());
  ASSERT_FALSE(pages.empty());
  for (const char* l : {"Liste des crédits-bails", "CB2 - Banque", "Nouveau dans l'exercice", "2 837,20"})
    EXPECT_NE(pages[0].find(l), std::string::npos) << l << pages[0];
  liste->Liberer();
  for (const char* nom : {"TIQRAsLocFiListe", "TIQRAsLocFiRedevanceAPayer"}) {
    std::unique_ptr<TIntegrationQR> vide = CreerClasseIntegrationQR(nom);
    ASSERT_NE(vide, nullptr) << nom;
    vide->Preparer();
    vide->Executer();
    EXPECT_EQ(vide->NbPagesEdition(), 0) << nom;
    vide->Liberer();
  }
  ASSERT_NE(CreerClasseIntegrationQR("TIQRAsCBRedevanceAPayer"), nullptr);
  EXPECT_FALSE(ImprimerEtatCreditBail(nullptr, ecbListe, tfLocationFinanciere, false));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
}

// The contract list, the rents payable and the characteristics as printed: A4 portrait, every word within the page,
// and at the foot the firm, the date, "- " and the time, and the page.
TEST_P(EditionsCreditBail, PageEtPiedDesEditions) {
  ASSERT_TRUE(Ouvert());
  // The dossier shows the edition's date and time.
  {
    TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
    parametres.Edit();
    parametres.FieldByName("PAR_AFF_DATE_EDITION").SetAsString("O");
    parametres.Post();
  }
  ASSERT_FALSE(RaisonSocialeCabinet().empty());
  EnregistrerEditionsCreditBail();
  for (const std::string nom : {"TIQRAsCBListe", "TIQRAsCBRedevanceAPayer", "TIQRAsCBCaracteristique"}) {
    std::unique_ptr<TIntegrationQR> edition = CreerClasseIntegrationQR(nom);
    ASSERT_NE(edition, nullptr) << nom;
    edition->Preparer();
    edition->Executer();
    auto* etat = dynamic_cast<TIQRAsCreditBailEtat*>(edition.get());
    ASSERT_TRUE(etat != nullptr && etat->Rapport() != nullptr) << nom;
    const std::string pdf = (std::filesystem::temp_directory_path() / ("ecbp" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(*etat->Rapport(), pdf);
    const test::TInfosPDF infos = test::InfosPDF(pdf);
    EXPECT_NEAR(infos.Largeur, 595, 1) << nom;
    EXPECT_NEAR(infos.Hauteur, 842, 1) << nom;
    for (const test::TMotPDF& m : test::MotsPDF(pdf)) EXPECT_LE(m.X1, infos.Largeur - 14) << nom << " " << m.Texte;
    const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
    std::filesystem::remove(pdf);
    ASSERT_FALSE(pages.empty()) << nom;
    if (nom == "TIQRAsCBCaracteristique")
      for (const char* t : {"Deux biens distincts NON", "Restitution dépot", "Première échéance Deuxième échéance",
                            "Libellé Compte Taux TVA Mt. 1er échéance Mt. 2ième échéance"})
        EXPECT_NE(pages[0].find(t), std::string::npos) << t << "\n" << pages[0];
    const std::string pied = RaisonSocialeCabinet() + " " + DateToStr(Now()) + " - ";
    const size_t p = pages.back().find(pied);
    ASSERT_NE(p, std::string::npos) << nom << "\n" << pages.back();
    const std::string heure = pages.back().substr(p + pied.size(), 5);
    EXPECT_TRUE(heure.size() == 5 && std::isdigit(static_cast<unsigned char>(heure[0])) && heure[2] == ':') << heure;
    EXPECT_NE(pages.back().find("Page - " + std::to_string(pages.size()), p), std::string::npos) << nom << "\n" << pages.back();
    edition->Liberer();
  }
}

// A quarterly rent of 1 December for December to February: 59/90 prepaid; a rent of 10 January for 16 December
// to 15 January: 16/31 payable; the contracts of the fixture, whose rents do not straddle the revision date,
// give no row.
TEST_P(EditionsCreditBail, ChargesConstateesEtAPayer) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Code = "AV";
  t.Periodicite = tpTrimestrielle;
  t.Duree = 8;
  t.Redevance = 2200;
  t.Ech1 = D(1, 3, 2024);
  EcrireContrat(t);
  TContratTest p;
  p.Code = "PA";
  p.Duree = 24;
  p.Redevance = 2400;
  p.Jour = 10;
  p.Ech1 = D(10, 1, 2024);
  p.Ech2 = D(10, 2, 2024);
  p.PerDeb = D(16, 12, 2023);
  p.PerFin = D(15, 1, 2024);
  EcrireContrat(p);
  for (const char* c : {"AV", "PA"})
    Rev(std::string("INSERT INTO CB_AUTRE_ELEMENT (CB_CODE, CBAE_LIBELLE, CBAE_TX_TVA, CBAE_MT_1, CBAE_MT_2, CPT_CODE) VALUES ('") +
        c + "', 'Entretien', 20, 30, " + (std::string(c) == "AV" ? "30" : "62") + ", '61550000')");
  Rev("UPDATE CREDIT_BAIL SET CB_ORG = 'Banque', CB_OBJET = 'Tracteur' WHERE CB_CODE IN ('AV', 'PA')");
  for (const char* c : {"AV", "PA"}) {
    TCreditBail contrat;
    Construire(contrat, c);
  }
  const TEditionTableau e = ConstruireEtatCreditBail(ecbChargeConstAvance, tfCreditBail, false);
  EXPECT_EQ(e.Titre, "Crédits-bails");
  ASSERT_FALSE(e.EnTetes.empty());
  EXPECT_EQ(e.EnTetes[0], "Charges constatées d'avance et charges à payer");
  ASSERT_EQ(e.GroupesLignes.size(), 2u);
  EXPECT_EQ(e.GroupesLignes[0].EnTete[0], "Charges constatées d'avance");
  EXPECT_EQ(e.GroupesLignes[1].EnTete[0], "Charges à payer");
  std::vector<std::string> lignes;
  for (const auto& l : e.Lignes) lignes.push_back(l[0] + "|" + l[1] + "|" + l[2] + "|" + l[3] + "|" + l[4]);
  EXPECT_EQ(lignes, (std::vector<std::string>{
                        "Loyer||||", "AV - Banque - Tracteur|61220000|300,00|59/90|196,67", "Sous Total||||196,67",
                        "Assurance||||", "AV - Banque - Tracteur|" + CompteAssuranceCreditBail(tfCreditBail) + "|5,00|59/90|3,28",
                        "Sous Total||||3,28", "Autres||||", "AV - Banque - Tracteur|61550000|30,00|59/90|19,67",
                        "Sous Total||||19,67", "Total||||219,62",
                        "Loyer||||", "PA - Banque - Tracteur|61220000|100,00|16/31|51,61", "Sous Total||||51,61",
                        "Assurance||||", "PA - Banque - Tracteur|" + CompteAssuranceCreditBail(tfCreditBail) + "|5,00|16/31|2,58",
                        "Sous Total||||2,58", "Autres||||", "PA - Banque - Tracteur|61550000|62,00|16/31|32,00",
                        "Sous Total||||32,00", "Total||||86,19"}));
  EnregistrerEditionsCreditBail();
  std::unique_ptr<TIntegrationQR> i = CreerClasseIntegrationQR("TIQRAsCBChargeConstAvance");
  ASSERT_NE(i, nullptr);
  i->Preparer();
  i->Executer();
  auto* etat = dynamic_cast<TIQRAsCreditBailEtat*>(i.get());
  ASSERT_NE(etat->Rapport(), nullptr);
  const std::vector<std::string> pages = Pages(*etat->Rapport());
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("59/90"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("Charges à payer"), std::string::npos) << pages[1];
  i->Liberer();
}

// The charge of the exercise by kind: a quarterly rent in advance covering the revision date (prepaid at the end
// only: E - F); no instalment around either date (neither: the amount due); prepaid at the start and accrued at
// the end (E + D + F); accrued at the start and prepaid at the end (E - D - F, the same charge of the year).
TEST_P(EditionsCreditBail, JustificationDesComptesDeCharges) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Code = "AV";
  t.Periodicite = tpTrimestrielle;
  t.Duree = 8;
  t.Redevance = 2200;
  t.Ech1 = D(1, 3, 2024);
  EcrireContrat(t);
  TCreditBail av;
  Construire(av, "AV");
  const KELValSQL& v = KELValSQLJet::Instance();
  // Two hand-written schedules of 90 a quarter from the 15th: K5 due before its period at the start and after it
  // at the end; KR the other way round.
  struct TLigne {
    const char* Code;
    int Numero;
    TDateTime Date, Deb, Fin;
  };
  for (const TLigne& l : {TLigne{"K5", 1, D(20, 12, 2023), D(15, 12, 2023), D(14, 3, 2024)},
                          TLigne{"K5", 2, D(10, 1, 2025), D(15, 12, 2024), D(14, 3, 2025)},
                          TLigne{"KR", 1, D(10, 1, 2024), D(15, 12, 2023), D(14, 3, 2024)},
                          TLigne{"KR", 2, D(20, 12, 2024), D(15, 12, 2024), D(14, 3, 2025)}}) {
    if (l.Numero == 1)
      Rev(Format("INSERT INTO CREDIT_BAIL (CB_CODE, CB_TYPE_FINANCEMENT, CPT_CODE, CB_MONNAIE, CB_DEUX_BIENS, CB_VOIT_TOUR, "
                 "CB_ORG, CB_OBJET) VALUES ('%s', 0, '61220000', 'E', FALSE, FALSE, 'Banque', 'Local')",
                 l.Code));
    Rev(Format("INSERT INTO CB_ECHEANCIER (CB_CODE, CBE_NUMERO, CBE_DATE, CBE_PER_DEB, CBE_PER_FIN, CBE_MT_LOYER, "
               "CBE_MT_ASSUR, CBE_MT_ELEM, CBE_MT_TVA_ELEM, CBE_MT_TVA_LOYER, CBE_TYPE) VALUES ('%s', %d, %s, %s, %s, 90, 0, 0, "
               "0, 0, 0)",
               l.Code, l.Numero, v.LaDate(l.Date), v.LaDate(l.Deb), v.LaDate(l.Fin)));
  }
  const TEditionTableau e = ConstruireEtatCreditBail(ecbJustifCompteCharge, tfCreditBail, false);
  EXPECT_EQ(e.EnTetes[0], "Justification des comptes de Charges");
  std::vector<std::string> titres;
  for (const auto& g : e.GroupesLignes) titres.push_back(g.EnTete[0]);
  EXPECT_EQ(titres, (std::vector<std::string>{"Charges constatées d'avance", "Charges ni constatées d'avance, ni à payer",
                                              "Charges constatées d'avance et à payer"}));
  const auto ligne = [&e](const std::string& Debut, const std::string& Compte) {
    for (const auto& l : e.Lignes)
      if (l[0].rfind(Debut, 0) == 0 && l[2] == Compte) return l[3] + "|" + l[4] + "|" + l[5] + "|" + l[6];
    return std::string("absent");
  };
  // AV: 100 + 3 x 300 due, 59/90 of 300 prepaid at the end.
  EXPECT_EQ(ligne("AV - ", "61220000"), "1 000,00||196,67|803,33");
  // The fixture's monthly contracts of the 1st: neither; CB1's ten rents of 100 from March 2024.
  EXPECT_EQ(ligne("CB1 - ", "61220000"), "1 000,00|||1 000,00");
  // K5: 74/91 of 90 prepaid at the start, 17/90 accrued at the end; KR: 17/91 accrued at the start, 73/90 prepaid
  // at the end, both rents due in the exercise.
  EXPECT_EQ(ligne("K5 - ", "61220000"), "|73,19|17,00|90,19");
  EXPECT_EQ(ligne("KR - ", "61220000"), "180,00|16,81|73,00|90,19");
  // On A4 portrait, as every print of the family, every column on the page.
  const std::string pdf = (std::filesystem::temp_directory_path() / ("ecbj" + std::to_string(getpid()) + ".pdf")).string();
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(TEditionTableau(e));
  ExporterQuickRepPDF(*rapport, pdf);
  const test::TInfosPDF infos = test::InfosPDF(pdf);
  EXPECT_NEAR(infos.Largeur, 595, 1);
  EXPECT_NEAR(infos.Hauteur, 842, 1);
  for (const test::TMotPDF& m : test::MotsPDF(pdf)) EXPECT_LE(m.X1, infos.Largeur - 14) << m.Texte;
  std::filesystem::remove(pdf);
}

// 10 000 financed by 36 monthly rents of 328,85 in advance (about 12 % a year): the first rent carries no interest,
// the second 1 % of the capital left, the last closes it, so the rents less their interest repay exactly 10 000;
// an unticked contract is not printed; the leased asset's depreciation counts in its exercise.
TEST_P(EditionsCreditBail, ComparaisonLoyersRetraitements) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Code = "RF";
  t.Duree = 36;
  t.Loyer = 328.85;
  t.Redevance = 328.85 * 36;
  t.Org = 10000;
  t.Ech1 = D(1, 1, 2024);
  EcrireContrat(t);
  TCreditBail c;
  Construire(c, "RF");
  const double r = c.CalculerTauxAnnuel() * 100;
  EXPECT_NEAR(r, 12, 0.05);
  const TEditionTableau e = ConstruireEtatCreditBail(ecbCompLoyerRetraitFin, tfCreditBail, false);
  EXPECT_EQ(e.EnTetes[0], "Comparaison loyers / retraitements financiers");
  size_t groupe = e.GroupesLignes.size();
  std::vector<std::string> contrats;
  for (size_t i = 0; i < e.GroupesLignes.size(); ++i) {
    contrats.push_back(e.GroupesLignes[i].EnTete[0]);
    if (e.GroupesLignes[i].EnTete[0] == "Numéro du contrat RF") groupe = i;
  }
  // CB2 is not ticked.
  EXPECT_EQ(contrats, (std::vector<std::string>{"Numéro du contrat CB1", "Numéro du contrat CB3", "Numéro du contrat CB4",
                                                "Numéro du contrat RF"}));
  ASSERT_LT(groupe, e.GroupesLignes.size());
  const size_t debut = e.GroupesLignes[groupe].Premiere;
  EXPECT_EQ(e.Lignes[debut + 5][0], "Valeur d'origine 10 000,00");
  // The annual rate with four decimals and the decimal comma.
  EXPECT_EQ(e.Lignes[debut + 6][0], "Taux Annuel " + KELFormater::Nombre(static_cast<long double>(r), ktc4Decimales) + "%");
  EXPECT_EQ(e.Lignes[debut + 6][0].find('.'), std::string::npos) << e.Lignes[debut + 6][0];
  // 2024, 2025, 2026: 12 rents each.
  ASSERT_GE(e.Lignes.size(), debut + 11);
  EXPECT_EQ(e.Lignes[debut + 7][0], "01/01/2024");
  EXPECT_EQ(e.Lignes[debut + 7][2], "3 946,20");
  const std::vector<std::string>& total = e.Lignes[debut + 10];
  ASSERT_EQ(total[0], "Total");
  // The printed amounts read back, their thousands separators dropped.
  const auto lire = [](const std::string& Texte) {
    std::string t;
    for (char ch : Texte)
      if ((ch >= '0' && ch <= '9') || ch == ',' || ch == '-') t += ch;
    return StrToCurr(t);
  };
  const Currency loyers = lire(total[2]), interets = lire(total[3]);
  EXPECT_EQ(loyers - interets, C(10000));
  // The second rent's interest: 1 % (the rate over twelve) of 10 000 - 328,85.
  const Currency taux = Currency::DepuisDouble(std::round(r / 12 * 10000) / 10000);
  EXPECT_GT(interets, CalculerPourcentage(C(10000 - 328.85), taux));

  // The leased asset, linear over 5 years from 01/01/2024: its allowance in the exercise's row.
  TSaisieImmoCreditBail immo;
  immo.Numero = "RF1";
  immo.Designation = "Tracteur";
  immo.Compte = "21540000";
  immo.Date = "01/01/2024";
  immo.Annees = "5";
  immo.Valeur = C(10000);
  immo.Taux = C(20);
  EnregistrerImmoCreditBail(c, 1, immo, true);
  const TEditionTableau a = ConstruireEtatCreditBail(ecbCompLoyerRetraitFin, tfCreditBail, false);
  const size_t d2 = a.GroupesLignes.back().Premiere;
  ASSERT_GE(a.Lignes.size(), d2 + 8);
  EXPECT_EQ(a.Lignes[d2 + 7][4], "2 000,00");
  EXPECT_EQ(lire(a.Lignes[d2 + 7][5]), lire(a.Lignes[d2 + 7][2]) - lire(a.Lignes[d2 + 7][3]) - C(2000));
}

// Twelve monthly rents from 01/10/2024 financing 1 000 (100 then 90,91): the first carries no interest, the last
// closes the financed amount, so the amortisation adds up to 1 000; the sub-totals by exercise or calendar year.
TEST_P(EditionsCreditBail, TableauFinancierEtEcheancier) {
  ASSERT_TRUE(Ouvert());
  Rev("UPDATE CREDIT_BAIL SET CB_COCHER = FALSE");
  TContratTest t;
  t.Code = "DZ";
  t.Duree = 12;
  t.Loyer = 100;
  t.Redevance = 1100;
  t.Org = 1000;
  t.Ech1 = D(1, 10, 2024);
  EcrireContrat(t);
  TCreditBail c;
  Construire(c, "DZ");
  const TEditionTableau f = ConstruireEtatCreditBail(ecbAmortFinancier, tfCreditBail, false);
  EXPECT_EQ(f.Titre, "Tableau d'amortissements financiers des crédits-bails");
  ASSERT_EQ(f.GroupesLignes.size(), 1u);
  std::vector<std::string> premieres, totaux;
  for (const auto& l : f.Lignes) {
    if (l[1] == "1" || l[1] == "12") premieres.push_back(l[1] + "|" + l[2] + "|" + l[3] + "|" + l[4] + "|" + l[5]);
    if (l[0].rfind("Total", 0) == 0) totaux.push_back(l[0] + "|" + l[4]);
  }
  ASSERT_EQ(premieres.size(), 2u);
  EXPECT_EQ(premieres[0], "1|100,00||100,00|900,00");
  EXPECT_EQ(premieres[1].back(), '|');  // nothing left financed
  ASSERT_EQ(totaux.size(), 3u);
  EXPECT_EQ(totaux[0].substr(0, totaux[0].find('|')), "Total exercice N");
  EXPECT_EQ(totaux[1].substr(0, totaux[1].find('|')), "Total exercice N+1");
  EXPECT_EQ(totaux[2], "Total|1 000,00");
  // Each year's total is followed by a blank line.
  for (size_t i = 0; i + 1 < f.Lignes.size(); ++i)
    if (f.Lignes[i][0].rfind("Total exercice", 0) == 0)
      EXPECT_EQ(f.Lignes[i + 1], std::vector<std::string>(f.Colonnes.size())) << f.Lignes[i][0];

  const TEditionTableau e = ConstruireEtatCreditBail(ecbEcheancier, tfCreditBail, false, 'E', tstAnneeCivile);
  EXPECT_EQ(e.Titre, "Crédits-bails - Echéancier");
  std::vector<std::string> sous;
  for (const auto& l : e.Lignes)
    if (l[0].rfind("Total", 0) == 0 && e.GroupesLignes.back().Premiere <= static_cast<size_t>(&l - &e.Lignes[0]))
      sous.push_back(l[0] + "|" + l[2]);
  // DZ's group: 3 rents in 2024 (100 + 2 x 90,91), 9 in 2025.
  ASSERT_GE(sous.size(), 3u);
  EXPECT_EQ(sous[sous.size() - 3], "Total année 2024|281,82");
  EXPECT_EQ(sous[sous.size() - 2].substr(0, sous[sous.size() - 2].find('|')), "Total année 2025");
  EXPECT_EQ(sous.back(), "Total|1 100,00");
  // On A4 portrait, every column on the page.
  const std::string pdf = (std::filesystem::temp_directory_path() / ("ecbe" + std::to_string(getpid()) + ".pdf")).string();
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(TEditionTableau(e));
  ExporterQuickRepPDF(*rapport, pdf);
  const test::TInfosPDF infos = test::InfosPDF(pdf);
  EXPECT_NEAR(infos.Largeur, 595, 1);
  EXPECT_NEAR(infos.Hauteur, 842, 1);
  bool totalLigne = false;
  for (const test::TMotPDF& m : test::MotsPDF(pdf)) {
    EXPECT_LE(m.X1, infos.Largeur - 14) << m.Texte;
    totalLigne = totalLigne || m.Texte == "ligne";
  }
  std::filesystem::remove(pdf);
  EXPECT_TRUE(totalLigne);
}

// A contract of a hundred years of monthly rents runs over several pages of each rent print: its heading comes back
// at the top of each following page with "(suite...)", and every contract still starts a page of its own.
TEST_P(EditionsCreditBail, ContratSurPlusieursPages) {
  ASSERT_TRUE(Ouvert());
  TContratTest t;
  t.Code = "LONG";
  t.Duree = 1200;
  t.Loyer = 100;
  t.Redevance = 100 * 1200;
  t.Org = 60000;
  t.Ech1 = D(1, 1, 2024);
  EcrireContrat(t);
  TCreditBail c;
  Construire(c, "LONG");
  for (TEtatCreditBail etat : {ecbAmortFinancier, ecbEcheancier, ecbCompLoyerRetraitFin}) {
    std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(ConstruireEtatCreditBail(etat, tfCreditBail, false));
    const std::vector<std::string> pages = Pages(*rapport);
    std::vector<std::string> entetes;
    for (const std::string& p : pages) {
      const std::string numero = "Numéro du contrat ", suite = " (suite...)";
      std::string e;
      for (size_t i = p.find(numero); i != std::string::npos; i = p.find(numero, i + 1)) {
        const size_t fin = std::min(p.find_first_of(" \n", i + numero.size()), p.size());
        e += (e.empty() ? "" : "+") + p.substr(i + numero.size(), fin - i - numero.size());
        if (p.compare(fin, suite.size(), suite) == 0) e += suite;
      }
      entetes.push_back(e);
    }
    ASSERT_GE(entetes.size(), 6u) << etat;
    const auto premiere = std::find(entetes.begin(), entetes.end(), "LONG");
    ASSERT_NE(premiere, entetes.end()) << etat;
    ASSERT_NE(premiere + 1, entetes.end()) << etat;
    EXPECT_EQ(premiere[1], "LONG (suite...)") << etat;
    EXPECT_EQ(entetes.back(), "LONG (suite...)") << etat;
    for (const std::string& e : entetes) EXPECT_EQ(e.find('+'), std::string::npos) << etat << " " << e;
    EXPECT_EQ(entetes.front().find("(suite...)"), std::string::npos) << etat;
  }
}

// Each print fills under its wait window: the financial table and the comparison say which contract and which
// rent they load (the ticked contracts only), the prints over every contract the window's own text.
TEST_P(EditionsCreditBail, AttentesDesEditions) {
  ASSERT_TRUE(Ouvert());
  const std::string charge = "Patientez / Chargement en cours", traitement = "Patientez / Traitement en cours...";
  struct TCas {
    TEtatCreditBail Etat;
    std::vector<std::string> Attendus;
  };
  for (const TCas& k : {TCas{ecbAmortFinancier, {charge, charge + " CB1 1", charge + " CB1 24", charge + " CB4 24"}},
                        TCas{ecbCompLoyerRetraitFin, {charge, charge + " CB1 1", charge + " CB4 24"}},
                        TCas{ecbRedevanceAPayer, {traitement}}, TCas{ecbJustifCompteCharge, {traitement}},
                        TCas{ecbChargeConstAvance, {traitement}}}) {
    std::vector<std::string> textes;
    {
      const test::TTextesAttenteNotes notes(textes);
      ConstruireEtatCreditBail(k.Etat, tfCreditBail, false);
    }
    ASSERT_FALSE(textes.empty()) << k.Etat;
    EXPECT_EQ(textes.front(), k.Attendus.front()) << k.Etat;
    for (const std::string& a : k.Attendus) EXPECT_NE(std::find(textes.begin(), textes.end(), a), textes.end()) << k.Etat << " " << a;
    for (const std::string& t : textes) EXPECT_EQ(t.find("CB2"), std::string::npos) << k.Etat << " " << t;
  }
}

// The characteristics of one contract in its own currency: a contract in francs says so and is not converted; its
// other elements with their totals; nothing for a number not stored.
TEST_P(EditionsCreditBail, Caracteristiques) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CB_AUTRE_ELEMENT (CB_CODE, CBAE_LIBELLE, CBAE_TX_TVA, CBAE_MT_1, CBAE_MT_2, CPT_CODE) VALUES ('CB4', "
      "'Entretien', 20, 12, 6, '61550000')");
  const TEditionTableau e = ConstruireEtatCreditBail(ecbCaracteristique, tfCreditBail, false);
  EXPECT_EQ(e.Titre, "Caractéristiques d'un crédit-bail");
  ASSERT_EQ(e.GroupesLignes.size(), 4u);
  EXPECT_EQ(e.GroupesLignes[3].EnTete[0], "Exprimé en " + LibelleMonnaie('F'));
  // Cells Premier.. of a row joined by "|".
  const auto cellules = [&e](size_t Ligne, size_t Premier) {
    std::string r;
    for (size_t k = Premier; k < e.Lignes[Ligne].size(); ++k) r += (k > Premier ? "|" : "") + e.Lignes[Ligne][k];
    return r;
  };
  const auto valeur = [&e, &cellules](size_t Groupe, const std::string& Libelle) {
    const size_t fin = Groupe + 1 < e.GroupesLignes.size() ? e.GroupesLignes[Groupe + 1].Premiere : e.Lignes.size();
    for (size_t i = e.GroupesLignes[Groupe].Premiere; i < fin; ++i)
      if (e.Lignes[i][0] == Libelle) return cellules(i, 1);
    return std::string("absent");
  };
  EXPECT_EQ(valeur(3, "Numéro du contrat "), "CB4|||");
  // 900 francs, not converted.
  EXPECT_EQ(valeur(3, "1er bien"), "||900,00|50,00");
  EXPECT_EQ(valeur(3, "Entretien"), "61550000|20,00|12,00|6,00");
  EXPECT_EQ(valeur(3, "Total des autres éléments"), "||12,00|6,00");
  EXPECT_EQ(valeur(0, "Total des autres éléments"), "|||");
  // The other elements under their own headings; a contract without any prints an empty line before its total.
  const auto autres = [&e, &cellules](size_t Groupe) {
    const size_t fin = Groupe + 1 < e.GroupesLignes.size() ? e.GroupesLignes[Groupe + 1].Premiere : e.Lignes.size();
    size_t i = e.GroupesLignes[Groupe].Premiere;
    while (i < fin && e.Lignes[i][0] != " Autres éléments") ++i;
    std::string r;
    for (++i; i < fin; ++i) r += cellules(i, 0) + "\n";
    return r;
  };
  EXPECT_EQ(autres(3), "Libellé|Compte|Taux TVA|Mt. 1er échéance|Mt. 2ième échéance\n"
                       "Entretien|61550000|20,00|12,00|6,00\n"
                       "Total|||12,00|6,00\n");
  EXPECT_EQ(autres(0), "Libellé|Compte|Taux TVA|Mt. 1er échéance|Mt. 2ième échéance\n"
                       "||||\n"
                       "Total||||\n");
  Reponses->Messages.clear();
  EXPECT_FALSE(ImprimerEtatContratCreditBail(nullptr, ecbCaracteristique, tfCreditBail, "AUCUN"));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});
}

KEL_INSTANCIER_MAGASINS(EditionsCreditBail);

}  // namespace
}  // namespace kel
