// The computation of a VAT return on a small dossier, on the stores of each program: the ledger lines classified by form box
// (sales and credit notes, the journals read, the bank lines kept by a "4456" line of their piece, the errors
// that stop and those listed, the receipts entered in place of the "E" rows), then the box amounts (rounding,
// the boxes that keep their cents, the cumulative bases less what the earlier returns declared).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "accounting/U_QRExportCSV.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/PagesCode.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/gross/SaisieTVABrute.h"
#include "vat/returns/ClassementLignesTVA.h"
#include "vat/returns/EtatControleTVA.h"
#include "vat/returns/GenerationDeclarationTVA.h"
#include "vat/returns/ModuleDeclaratifTVA.h"
#include "vat/returns/ModelesPagesTVA.h"
#include "vat/returns/PagesDeclarationTVA.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "vat/returns/RecapCerfaTVA.h"
#include "vat/returns/RubriquesDeclarationTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"
#include "vat/returns/tests/SuiviTVATest.h"

using namespace kel;

namespace {

struct TLigneTest {
  std::string Compte;
  double Debit = 0, Credit = 0;
  std::string Code = "";
  std::string Piece = "P1";
};

Currency Mt(double v) { return Currency::DepuisDouble(v); }

class DeclarationTVA : public TDossierOuvertMagasinTest {
protected:
  DeclarationTVA() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const auto& [code, nature] : {std::pair{"VT", 2}, {"AC", 1}, {"BQ", 3}, {"OD", 4}, {"SI", 5}, {"AN", 0}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"%s\", %d)", code, code, nature));
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE, TVA_CA3_COL, TVA_CA3_DED) VALUES "
        "(\"N\", 20, \"445660\", \"445710\", \"08\", \"20\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE, TVA_CA3_COL, TVA_CA3_DED) VALUES "
        "(\"N2\", 20, \"445660\", \"445710\", \"08\", \"20\")");
    const struct {
      const char *Code, *TVA, *Type, *CA3;
    } comptes[] = {{"706000", "N", "D", "A1"}, {"706100", "N2", "D", "A1"}, {"707000", "N", "E", "A1"},
                   {"708000", "", "D", "A1"},  {"607000", "N", "D", ""},    {"627000", "", "D", ""},
                   {"445660", "", "", ""},     {"445710", "", "", ""},      {"411000", "", "", ""},
                   {"401000", "", "", ""},     {"512000", "", "", ""}};
    for (const auto& c : comptes)
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_TYPE_TVA, CPT_CA3, CPT_COL, CPT_INTRA_COMM) VALUES "
                 "(\"%s\", \"Compte\", \"%s\", \"%s\", \"%s\", FALSE, FALSE)",
                 c.Code, c.TVA, c.Type, c.CA3));
    TDataModuleBDDCompta& c = DataModuleBDDCompta();
    KELBdd::RafraichirTables({c.TableJOURNAL(), c.TableTVA(), c.TableCOMPTE()});
    Contexte.Annee = 2024;
    Contexte.Mois = 3;
    CreerTablesTravailDeclarationTVA();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static std::string Jet(double Valeur) { return KELValSQL::Monnaie(Mt(Valeur)); }
  static void Ecriture(int Code, const std::string& Journal, int Mois, const std::vector<TLigneTest>& Lignes) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, \"%s\", 2024, %d)", Code, Journal,
               Mois));
    int ordre = 0;
    for (const TLigneTest& l : Lignes) {
      ++ordre;
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, TVA_CODE, LE_DEB_PIV, LE_CRE_PIV, "
                 "LE_DEB_ORG, LE_CRE_ORG, LE_PIECE, LE_LIB) VALUES (%d, %d, %d, 10, \"%s\", %s, %s, %s, %s, %s, \"%s\", \"L\")",
                 Code * 10 + ordre, Code, ordre, l.Compte, l.Code.empty() ? std::string("NULL") : "\"" + l.Code + "\"",
                 Jet(l.Debit), Jet(l.Credit), Jet(l.Debit), Jet(l.Credit), l.Piece));
    }
  }
  // TMP_DETAIL_GEN_TVA as "account side box/rate box amount/VAT", in entry order.
  static std::vector<std::string> Detail() {
    std::vector<std::string> lu;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        BaseTempTVA(), "SELECT CPT_CODE, COLL_DEDUC, REF_HT, REF_TVA, MONTANT, DETAIL_TVA FROM TMP_DETAIL_GEN_TVA ORDER BY LE_CODE");
    for (q->First(); !q->Eof(); q->Next())
      lu.push_back(Trim(q->Fields()[0]->AsString()) + " " + q->Fields()[1]->AsString() + " " + q->Fields()[2]->AsString() +
                   "/" + q->Fields()[3]->AsString() + " " + FloatToStrFixe(q->Fields()[4]->AsFloat(), 2) + "/" +
                   FloatToStrFixe(q->Fields()[5]->AsFloat(), 2));
    return lu;
  }
  // A stored return of 2024 with its box rows: the box's declared base, and the base of a code computed and typed
  // (Saisie below 0: none typed).
  static void Declaration(int Mois, const std::string& Ref, double HT, const std::string& Code, double Calcule,
                          double Saisie) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, %d, FALSE, "
               "FALSE, 0)",
               Mois));
    const std::string ct = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) VALUES (%s, \"%s\", %s, 0)", ct, Ref, Jet(HT)));
    const std::string lct = LignesRequete("SELECT MAX(LCT_CODE) FROM LIGNE_CERFA_TVA").at(0);
    Sql(Format("INSERT INTO SAISIE_HT (LCT_CODE, TVA_CODE, SH_TAUX, SH_MT_CALC, SH_MT_SAISIE) VALUES (%s, \"%s\", 20, %s, %s)",
               lct, Code, Jet(Calcule), Saisie < 0 ? std::string("NULL") : Jet(Saisie)));
  }
  // The boxes' rows made, the books read and the boxes computed.
  void Calculer(const std::vector<std::string>& Boites) {
    for (const std::string& b : Boites) TRegroupTVA::AjouterSiAbsente(b);
    TExtractionTVA(Contexte).ExtraireCompta();
    TRubriquesDeclarationTVA rubriques(Contexte);
    rubriques.CalculerSaisieHT();
    rubriques.CalculerRubriquesCumulees();
  }
  TContexteDeclarationTVA Contexte;
};

TEST_P(DeclarationTVA, LignesClasseesParRubrique) {
  Ecriture(1, "VT", 3, {{"411000", 1200, 0}, {"706000", 0, 1000}, {"445710", 0, 200}});
  Ecriture(2, "VT", 3, {{"411000", 0, 1200}, {"706000", 1000, 0}, {"445710", 200, 0}});  // credit note
  Ecriture(3, "AC", 3, {{"607000", 500, 0}, {"445660", 100, 0}, {"401000", 0, 600}});
  // Class 6 in a situation or opening journal is not read; class 7 of any journal is.
  Ecriture(4, "SI", 3, {{"607000", 300, 0}, {"401000", 0, 300}});
  Ecriture(5, "AN", 3, {{"607000", 300, 0}, {"401000", 0, 300}});
  Ecriture(6, "OD", 3, {{"706000", 0, 50}, {"411000", 50, 0}});
  // Bank lines without VAT code: kept with a "4456" line of the same piece, not without, nor on another piece.
  Ecriture(7, "BQ", 3, {{"627000", 40, 0, "", "B1"}, {"445660", 8, 0, "", "B1"}, {"512000", 0, 48, "", "B1"}});
  Ecriture(8, "BQ", 3, {{"627000", 30, 0, "", "B2"}, {"512000", 0, 30, "", "B2"}});
  Ecriture(9, "BQ", 3, {{"627000", 20, 0, "", "B3"}, {"445660", 4, 0, "", "B4"}, {"512000", 0, 24, "", "B3"}});
  // An account without code: listed, the computation goes on. A line of April is past the return.
  Ecriture(10, "VT", 3, {{"411000", 70, 0}, {"708000", 0, 70}});
  Ecriture(11, "VT", 4, {{"411000", 90, 0}, {"706000", 0, 90}});

  TExtractionTVA(Contexte).ExtraireCompta();
  EXPECT_EQ(Detail(), (std::vector<std::string>{"706000 C A1/08 1000,00/200,00", "706000 C A1/08 -1000,00/-200,00",
                                                "607000 D /20 500,00/100,00", "706000 C A1/08 50,00/10,00",
                                                "627000 D / 40,00/0,00", "708000 C A1/ 70,00/0,00"}));
  // The empty carry-forward and refund settings took no deductible row away; the account without code is listed.
  EXPECT_EQ(Contexte.Erreurs, (TStringList{"Aucun code TVA n'a été défini pour le compte \"627000\"",
                                           "Aucun code TVA n'a été défini pour le compte \"708000\""}));
}

TEST_P(DeclarationTVA, CompteAbsentArreteLaLecture) {
  Ecriture(1, "VT", 3, {{"411000", 1200, 0}, {"709999", 0, 1000}});
  try {
    TExtractionTVA(Contexte).ExtraireCompta();
    ADD_FAILURE() << "an account missing from the chart was read";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Compte \"709999\" non trouvé !");
  }
  EXPECT_TRUE(Detail().empty());
}

TEST_P(DeclarationTVA, EncaissementsRemplacentLesLignesE) {
  // The "E" account of January is removed from the March return with the receipts entered; the "D" one stays.
  Ecriture(1, "VT", 1, {{"411000", 600, 0}, {"707000", 0, 500}, {"445710", 0, 100}});
  Ecriture(2, "VT", 3, {{"411000", 1200, 0}, {"706000", 0, 1000}, {"445710", 0, 200}});
  TExtractionTVA extraction(Contexte);
  extraction.ExtraireCompta();
  ASSERT_EQ(Detail().size(), 2u);
  extraction.SupprimerCollecteesEncaissement();
  EXPECT_EQ(Detail(), std::vector<std::string>{"706000 C A1/08 1000,00/200,00"});
}

TEST_P(DeclarationTVA, MontantsDesRubriques) {
  TRubriquesDeclarationTVA rubriques(Contexte);
  for (const char* r : {"08", "23", "A1"}) TRegroupTVA::AjouterSiAbsente(r);
  rubriques.AjouterMontantRubrique("23", "", false, false, Mt(1234.56), Currency());
  rubriques.AjouterMontantRubrique("08", "", false, false, Mt(1234.56), Mt(6172.5));
  // A box that no page shows takes nothing.
  rubriques.AjouterMontantRubrique("99", "", false, false, Mt(10), Currency());
  EXPECT_EQ(TRegroupTVA::TVA("23"), Mt(1234.56));
  EXPECT_EQ(TRegroupTVA::TVA("08"), Mt(1235));
  EXPECT_EQ(TRegroupTVA::HT("08"), Mt(6173));
  EXPECT_FALSE(TRegroupTVA::Existe("99"));
  // Cumulated amounts are rounded one by one.
  rubriques.AjouterMontantRubrique("08", "", true, false, Mt(0.4), Currency());
  EXPECT_EQ(TRegroupTVA::TVA("08"), Mt(1235));
}

TEST_P(DeclarationTVA, BasesCumuleesMoinsLesDeclarationsAnterieures) {
  Ecriture(1, "VT", 1, {{"411000", 1200, 0}, {"706000", 0, 1000}, {"445710", 0, 200}});
  Ecriture(2, "VT", 2, {{"411000", 2400, 0}, {"706000", 0, 2000}, {"445710", 0, 400}});
  Ecriture(3, "VT", 3, {{"411000", 3600, 0}, {"706000", 0, 3000}, {"445710", 0, 600}});
  Declaration(1, "A1", 1000, "N", 1000, -1);
  // February's base was typed too high: March declares that much less.
  Declaration(2, "A1", 2500, "N", 2000, 2500);
  Calculer({"A1", "08"});
  EXPECT_EQ(TRegroupTVA::HT("A1"), Mt(2500));
  EXPECT_EQ(TRegroupTVA::HT("08"), Mt(2500));
  EXPECT_EQ(TRegroupTVA::TVA("08"), Mt(500));
}

TEST_P(DeclarationTVA, CodesDuMemeTauxArrondisUneFois) {
  // Two codes of 20 % share box "08": 1002 and 1002 give 400.8 together, 401, not 200 + 200.
  Ecriture(1, "VT", 1, {{"411000", 1202.4, 0}, {"706000", 0, 1002}, {"445710", 0, 200.4}});
  Ecriture(2, "VT", 1, {{"411000", 1202.4, 0}, {"706100", 0, 1002}, {"445710", 0, 200.4}});
  Contexte.Mois = 1;
  Calculer({"A1", "08"});
  EXPECT_EQ(TRegroupTVA::HT("08"), Mt(2004));
  EXPECT_EQ(TRegroupTVA::TVA("08"), Mt(401));
  EXPECT_EQ(TRegroupTVA::HT("A1"), Mt(2004));
}

TEST_P(DeclarationTVA, EtatDeControleEtSonExport) {
  DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";  // monthly
  Ecriture(1, "VT", 1, {{"411000", 300.2, 0}, {"706000", 0, 300.2}});
  Ecriture(2, "VT", 2, {{"411000", 400.7, 0}, {"706000", 0, 400.7}});
  Ecriture(3, "VT", 3, {{"411000", 549.5, 0}, {"706000", 0, 549.5}});
  Declaration(1, "A1", 300.2, "N", 300.2, -1);
  Declaration(2, "A1", 400.7, "N", 400.7, -1);
  TExtractionTVA(Contexte).ExtraireCompta();

  // Without the detail: the chapter, the box and the account only.
  EXPECT_EQ(TEtatControleTVA(3, 2024, false).Lignes().size(), 3u);
  TEtatControleTVA etat(3, 2024, true);
  ASSERT_EQ(etat.Lignes().size(), 6u);
  // 1250.40 less 300 and 401 (each month rounded) leaves 549 of the rounded total.
  const TLigneControleTVA& boite = etat.Lignes()[1];
  EXPECT_EQ(boite.Total, Mt(1250.4));
  EXPECT_EQ(boite.Declare, Mt(701));
  EXPECT_EQ(boite.Reste, Mt(549));
  // March's first line splits the account.
  EXPECT_FALSE(etat.Lignes()[4].Coupure);
  EXPECT_TRUE(etat.Lignes()[5].Coupure);

  ASSERT_TRUE(etat.ExporterCSV());
  std::ifstream f(TQRExportCSV::CheminFichier("Edition de l'état de contrôle de TVA"), std::ios::binary);
  const std::string octets((std::istreambuf_iterator<char>(f)), {});
  const std::string attendu = " " + RepertoireDossierEnCours() + " - " + NomDossier() +
                              "\r\nEtat de contrôle de TVA\r\n03/2024\r\n"
                              "Montant des opérations réalisées;Total à déclarer (arrondi);;Déjà déclaré\r\n" +
                              LibelleLigneCerfa(1, "A1") +
                              ";1250;-;701;=;549\r\n"
                              "706000;Compte;1250,4\r\n"
                              "VT;10/01/2024;P1;L;;;300,2\r\n"
                              "VT;10/02/2024;P1;L;;;400,7\r\n"
                              ";;;;Solde avant;700,9\r\n"
                              "VT;10/03/2024;P1;L;Solde après;549,5;549,5\r\n";
  EXPECT_EQ(octets, pagescode::VersANSI(attendu));
}

TEST_P(DeclarationTVA, RecapitulationDesDeclarations) {
  EXPECT_EQ(TRecapCerfaTVA::ControleEdition({}), "Aucune déclaration à éditer !");
  // Codes of 20 %: "Z0" used by an account but never declared, C01 to C14 declared in March.
  Sql("DELETE FROM TVA");
  for (int n = 0; n <= 14; ++n) {
    const std::string code = n == 0 ? "Z0" : Format("C%.2d", n);
    Sql(Format("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"%s\", 20, \"445660\", "
               "\"445710\")",
               code));
  }
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_COL) VALUES (\"700000\", \"Compte\", \"Z0\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 3, FALSE, FALSE, 0)");
  const std::string ct = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
  for (int n = 1; n <= 14; ++n) {
    Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (" + ct + ", \"A1\", 0)");
    const std::string lct = LignesRequete("SELECT MAX(LCT_CODE) FROM LIGNE_CERFA_TVA").at(0);
    Sql(Format("INSERT INTO SAISIE_HT (LCT_CODE, TVA_CODE, SH_TAUX, SH_MT_CALC) VALUES (%s, \"C%.2d\", 20, %d)", lct, n, n * 100));
  }
  TRecapCerfaTVA recap;
  TDeclarationRecapTVA mars;
  mars.Annee = 2024;
  mars.Mois = 3;
  mars.TVACol = Mt(2003);
  recap.Charger({mars}, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  const std::vector<TColonneRecapTVA> colonnes = recap.Colonnes('C');
  ASSERT_EQ(colonnes.size(), 10u);
  EXPECT_EQ(colonnes.front().Code, "C01");
  EXPECT_EQ(colonnes.back().Code, "C10");
  Currency total;
  for (Currency m : recap.Montants('C', 2024, 3)) total += m;
  EXPECT_EQ(total, Mt(5500));
  EXPECT_EQ(recap.BaseParTaux(colonnes[9]), Mt(200));
}

TEST_P(DeclarationTVA, EcartAJustifier) {
  // Bases of 10000 at 20 % and 2003 of collected VAT over two months: 3 to justify.
  Declaration(1, "A1", 4000, "N", 4000, -1);
  Declaration(2, "A1", 6000, "N", 6000, -1);
  TDeclarationRecapTVA janvier, fevrier;
  janvier.Annee = fevrier.Annee = 2024;
  janvier.Mois = 1;
  fevrier.Mois = 2;
  janvier.TVACol = Mt(800);
  fevrier.TVACol = Mt(1203);
  TRecapCerfaTVA recap;
  recap.Charger({janvier, fevrier}, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  ASSERT_EQ(recap.Colonnes('C').size(), 1u);
  EXPECT_EQ(recap.BaseParTaux(recap.Colonnes('C')[0]), Mt(2000));
  EXPECT_EQ(recap.TotalTVACollectee(), Mt(2003));
  EXPECT_EQ(recap.EcartAJustifier(), Mt(3));
  EXPECT_EQ(recap.Montants('C', 2024, 2), std::vector<Currency>{Mt(6000)});
}

// The bases entered per box and code under the totals' "Dt acq. IC" and "Dt régul." lines: the boxes of the list
// only, the typed base over the computed one, a rate entered other than the code's left out unless the code's
// rate is 0 and the entered one neither 10 nor 20; the month's sum rounded to whole euros.
TEST_P(DeclarationTVA, BasesParBoiteEtCode) {
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"Z\", 0)");
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 3, FALSE, FALSE, 0)");
  const std::string ct = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
  const struct {
    const char *Boite, *Code;
    double Taux, Calcule, Saisi;
  } lignes[] = {{"B2", "N", 20, 1000.4, -1}, {"A3", "N", 20, 500, 600}, {"B2", "N", 19.6, 900, -1}, {"08", "N", 20, 800, -1},
                {"3C", "N", 20, 250, -1},    {"B2", "Z", 5.5, 70, -1},   {"B2", "Z", 10, 30, -1}};
  for (const auto& l : lignes) {
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF) VALUES (%s, \"%s\")", ct, l.Boite));
    const std::string lct = LignesRequete("SELECT MAX(LCT_CODE) FROM LIGNE_CERFA_TVA").at(0);
    Sql(Format("INSERT INTO SAISIE_HT (LCT_CODE, TVA_CODE, SH_TAUX, SH_MT_CALC, SH_MT_SAISIE) VALUES (%s, \"%s\", %s, %s, %s)",
               lct, l.Code, Jet(l.Taux), Jet(l.Calcule), l.Saisi < 0 ? std::string("NULL") : Jet(l.Saisi)));
  }
  ASSERT_EQ(TypeTVADossier(), TTypeTVA::ttvaCA3);
  const std::string acquisitions = TRecapCerfaTVA::BoitesAcquisitionsIC();
  EXPECT_EQ(acquisitions, "03;B2;2A;A3");
  EXPECT_EQ(TRecapCerfaTVA::BoitesRegularisations(), "3C;B5");
  EXPECT_EQ(TRecapCerfaTVA::MontantHTCode(acquisitions, "N", 2024, 3), Mt(1600));
  EXPECT_EQ(TRecapCerfaTVA::MontantHTCode("3C;B5", "N", 2024, 3), Mt(250));
  EXPECT_EQ(TRecapCerfaTVA::MontantHTCode(acquisitions, "Z", 2024, 3), Mt(70));
  EXPECT_EQ(TRecapCerfaTVA::MontantHTCode(acquisitions, "N", 2024, 4), Mt(0));
  EXPECT_EQ(TRecapCerfaTVA::MontantHTCode("", "N", 2024, 3), Mt(0));
  // Over the months of the recap's bases table.
  TDeclarationRecapTVA mars, avril;
  mars.Annee = avril.Annee = 2024;
  mars.Mois = 3;
  avril.Mois = 4;
  TRecapCerfaTVA recap;
  recap.Charger({mars, avril}, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  TColonneRecapTVA n;
  n.Position = 1, n.Code = "N", n.Taux = Mt(20);
  EXPECT_EQ(recap.TotalHTBoites(acquisitions, n), Mt(1600));
  EXPECT_EQ(recap.TotalHTBoites("", n), Mt(0));
}

TEST_P(DeclarationTVA, AcompteCongesPayesDeJuin) {
  // May's return leaves 1000 to pay: June's paid-leave advance declares 80 % of it.
  Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 5, FALSE, FALSE, 0)");
  Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (" + LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0) +
      ", \"08\", 1000)");
  for (const char* b : {"5B", "COMMENT1", "COCHE_EXP_CP"}) TRegroupTVA::AjouterSiAbsente(b);
  Contexte.Mois = 6;
  Contexte.AcompteCP = true;
  TRubriquesDeclarationTVA(Contexte).CalculerRubriquesCumulees();
  EXPECT_EQ(TRegroupTVA::TVA("5B"), Mt(800));
  EXPECT_EQ(TRegroupTVA::Texte("COCHE_EXP_CP"), "X");
}

TEST_P(DeclarationTVA, TaxesVehiculesAuMoisDeCloture) {
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES (\"TEVEINMI\", 0, 150)");
  const struct {
    TTypeTVA Type;
    int Mois;
    const char* Boite;
    double Attendu;
  } cas[] = {{TTypeTVA::ttvaCA3, 11, "118A1", 0}, {TTypeTVA::ttvaCA3, 12, "118A1", 150}, {TTypeTVA::ttvaCA12, 12, "70A1", 150},
             {TTypeTVA::ttvaCA12A, 11, "60A1", 0}};
  for (const auto& c : cas) {
    CreerTablesTravailDeclarationTVA();
    TRegroupTVA::AjouterSiAbsente(c.Boite);
    Contexte.TypeTVA = c.Type;
    Contexte.Mois = c.Mois;
    TRubriquesDeclarationTVA(Contexte).ChargerTaxesVehiculesTIC();
    EXPECT_EQ(TRegroupTVA::TVA(c.Boite), Mt(c.Attendu)) << c.Boite << " " << c.Mois;
  }
}

TEST_P(DeclarationTVA, TVARecalculeeDepuisLesBases) {
  EXPECT_EQ(TVATronqueeCentimes(Mt(1237), Mt(5.5)), Mt(68.03));
  EXPECT_EQ(TVATronqueeCentimes(Mt(-1237), Mt(5.5)), Mt(-68.03));
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"R\", 5.5, \"445660\", \"445710\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
  std::string boiteIC;
  LigneCerfaTVAAcquisitionsIntracom(boiteIC);
  for (const std::string& b : {std::string("08"), std::string("A1"), std::string("B2"), boiteIC}) TRegroupTVA::AjouterSiAbsente(b);
  TRegroupTVA::Ecrire("08", "", Mt(500), Mt(100));
  // A typed base of 1200 on "A1" at 20 %, an intra-community acquisition of 1237 at 5.5 %.
  TLigneSaisieHT a1;
  a1.Ref = "A1";
  a1.CodeTVA = "N";
  a1.MtCalc = Mt(1000);
  a1.Saisi = true;
  a1.MtSaisie = Mt(1200);
  TSaisieHTTVA::Ajouter(a1);
  TLigneSaisieHT b2;
  b2.Ref = "B2";
  b2.CodeTVA = "R";
  b2.MtCalc = Mt(1237);
  TSaisieHTTVA::Ajouter(b2);
  TRubriquesDeclarationTVA(Contexte).RecalculerTVADepuisHT();
  EXPECT_EQ(TRegroupTVA::HT("08"), Mt(1200));
  EXPECT_EQ(TRegroupTVA::TVA("08"), Mt(240));
  EXPECT_EQ(TRegroupTVA::TVA(boiteIC), Mt(68));
  // Only the boxes of the page not typed in start again from 0: "09" typed keeps its VAT and loses its base.
  TRegroupTVA::AjouterSiAbsente("09");
  TRegroupTVA::Ecrire("09", "", Mt(300), Mt(60));
  const std::set<std::string> remises{"HT;09", "HT;08", "TVA;08"};
  TRubriquesDeclarationTVA(Contexte).RecalculerTVADepuisHT(&remises);
  EXPECT_EQ(TRegroupTVA::HT("09"), Mt(0));
  EXPECT_EQ(TRegroupTVA::TVA("09"), Mt(60));
  EXPECT_EQ(TRegroupTVA::TVA("08"), Mt(240));
  TRubriquesDeclarationTVA(Contexte).RecalculerTVADepuisHT();
  EXPECT_EQ(TRegroupTVA::TVA("09"), Mt(0));
}

TEST_P(DeclarationTVA, PagesEtCaseNeant) {
  const std::string repertoire = ParametrageCommun().RepEtat;
  ParametrageCommun().RepEtat = Chemin("etats");
  const auto page = [&](const std::string& Annee, const std::string& Nom, const std::string& Index) {
    const std::string base = Chemin("etats") + "/" + Annee + "/" + Nom;
    std::filesystem::create_directories(std::filesystem::path(base).parent_path());
    std::ofstream(base + ".vre", std::ios::binary) << "VRE";
    std::ofstream(base + ".idx", std::ios::binary) << Index;
  };
  // 3310CA32 only a year back, 3310CA33 nowhere; the 2025 return has no folder of its year.
  page("2024", "3310CA31", "TCRUBRIQUE=HT;A1\r\nTCRUBRIQUE=TVA;08\r\nTCRUBRIQUE=TEXTE;NEANT\r\n");
  page("2023", "3310CA32", "TCRUBRIQUE=TVA;08\r\nTCRUBRIQUE=TVA;16\r\n");
  page("2024", "3519R1", "TCRUBRIQUE=TVA;3519_DDRBST\r\n");
  Contexte.Annee = 2025;
  Contexte.Mois = 1;
  const TPagesDeclarationTVA pages = ChargerListeEtatsDeclaration(Contexte);
  const std::string simples = KELChemin::GetCheminTempUtilisateur() + "/modeles_tva/";
  ASSERT_EQ(pages.Formulaire.size(), 3u);
  EXPECT_EQ(pages.Formulaire[0].Entree, Chemin("etats") + "/2024/3310CA31.vre;DB_TEMP;TMP_REGROUP");
  EXPECT_EQ(pages.Formulaire[1].Fichier, Chemin("etats") + "/2023/3310CA32.vre");
  EXPECT_EQ(pages.Formulaire[1].Nom, "Déclaration de CA3 (2) de 01/2025 - 3310CA32");
  // The pages installed nowhere are shown on their plain layouts, under their own names.
  EXPECT_EQ(pages.Formulaire[2].Entree, simples + "3310CA33.vre;DB_TEMP;TMP_REGROUP");
  EXPECT_EQ(pages.Formulaire[2].Nom, "Déclaration de CA3 (3) de 01/2025 - 3310CA33");
  std::vector<std::string> noms;
  for (const auto* liste : {&pages.Remboursement, &pages.TIC})
    for (const TPageDeclarationTVA& p : *liste) noms.push_back(p.Nom + "|" + p.Fichier);
  EXPECT_EQ(noms, (std::vector<std::string>{"Demande de remboursement 3519 (1) de 01/2025|" + Chemin("etats") + "/2024/3519R1.vre",
                                            "Demande de remboursement 3519 (2) de 01/2025|" + simples + "3519R2.vre",
                                            "Demande de remboursement 3519 (3) de 01/2025|" + simples + "3519R3.vre",
                                            "Déclaration de CA3 (1) de 01/2025 - 3310TIC1|" + simples + "3310TIC1.vre",
                                            "Déclaration de CA3 (2) de 01/2025 - 3310TIC5|" + simples + "3310TIC5.vre",
                                            "Déclaration de CA3 (3) de 01/2025 - 3310TIC2|" + simples + "3310TIC2.vre",
                                            "Déclaration de CA3 (4) de 01/2025 - 3310TIC3|" + simples + "3310TIC3.vre"}));
  // Each box once, in the order of the pages: forms, refund, TIC.
  const std::vector<std::string> rubriques = RubriquesPagesDeclaration(pages);
  ASSERT_GE(rubriques.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(rubriques.begin(), rubriques.begin() + 4), (std::vector<std::string>{"A1", "08", "NEANT", "16"}));
  EXPECT_EQ(std::set<std::string>(rubriques.begin(), rubriques.end()).size(), rubriques.size());
  const auto rang = [&rubriques](const std::string& R) { return std::find(rubriques.begin(), rubriques.end(), R) - rubriques.begin(); };
  EXPECT_LT(rang("47"), rang("3519_DDRBST"));
  EXPECT_LT(rang("3519_DDRBST"), rang("TICFE_N_MTR"));
  EXPECT_LT(rang("TICFE_N_MTR"), rang("TICPE3_N4_FOP"));
  EXPECT_LT(rang("TICPE3_N4_FOP"), static_cast<std::ptrdiff_t>(rubriques.size()));

  // Every box back to 0 ticks "NEANT"; an amount clears it.
  for (const std::string& r : rubriques) TRegroupTVA::AjouterSiAbsente(r);
  MarquerNeantTVA();
  EXPECT_EQ(TRegroupTVA::Texte("NEANT"), "X");
  EXPECT_FALSE(MontantsNegatifsTVA());
  TRegroupTVA::EcrireTVA("08", Mt(-10));
  MarquerNeantTVA();
  EXPECT_EQ(TRegroupTVA::Texte("NEANT"), "");
  EXPECT_TRUE(MontantsNegatifsTVA());
  ParametrageCommun().RepEtat = repertoire;
}

// The plain layouts: each page of every kind of return written under its name with the boxes it stands for,
// all inside the page and none over another; the form's lines labelled, a former CA3 line not shown beside its
// current one; the refund and TIC buttons on the second form page, none on a group member's.
TEST_P(DeclarationTVA, PagesSimples) {
  std::vector<std::string> pages = {"3517DDRS", "3517DDRB", "3525BIS"};
  const auto Serie = [&pages](const std::string& Racine, int Nombre) {
    for (int i = 1; i <= Nombre; ++i) pages.push_back(Racine + std::to_string(i));
  };
  Serie("3310CA3", 3), Serie("3310CA3G", 5), Serie("3310MAU", 3), Serie("3310CA3BIS", 3), Serie("3310A", 6);
  Serie("3310TIC", 6), Serie("3519R", 3), Serie("3517SCA12", 6), Serie("3517BCA12A", 5), Serie("3514A", 2);
  for (const std::string& page : pages) {
    const std::string fichier = EcrireModeleTVA(page);
    EXPECT_EQ(fichier, KELChemin::GetCheminTempUtilisateur() + "/modeles_tva/" + page + ".vre");
    TStringList lus;
    ListerRubriquesEtat(fichier, lus, false);
    std::vector<std::string> codes(lus.begin(), lus.end()), attendus;
    for (const TCaseModeleTVA& c : CasesModeleTVA(page)) attendus.push_back(c.Code);
    std::sort(codes.begin(), codes.end());
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(codes, attendus) << page;
    // Read back in page coordinates: the page band of the sheet (20, 20, 768, 1098) less its 20-unit margin.
    TFeuilleLue feuille(fichier);
    std::vector<TRectVRE> boites;
    for (int i = 1; i <= feuille.composants.NbComposants(); ++i) {
      TCComposant* c = feuille.composants.LComposant(i);
      const TRectVRE r = c->BoundsRect();
      EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= 748 && r.Bottom <= 1078 && r.Left < r.Right)
          << page << " " << c->Caption << " " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
      if (dynamic_cast<TCRubrique*>(c) != nullptr || dynamic_cast<TCBouton*>(c) != nullptr) boites.push_back(r);
    }
    for (size_t a = 0; a < boites.size(); ++a)
      for (size_t b = a + 1; b < boites.size(); ++b)
        EXPECT_FALSE(boites[a].Left < boites[b].Right && boites[b].Left < boites[a].Right && boites[a].Top < boites[b].Bottom &&
                     boites[b].Top < boites[a].Bottom)
            << page << " " << a << " " << b;
  }
  const auto Case = [](const std::string& Page, const std::string& Code) {
    for (const TCaseModeleTVA& c : CasesModeleTVA(Page))
      if (c.Code == Code) return c.Libelle + "|" + std::to_string(static_cast<int>(c.Niveau));
    return std::string("absente");
  };
  EXPECT_EQ(Case("3310CA31", "HT;A1"), LibelleLigneCerfa(1, "A1") + "|1");
  EXPECT_EQ(Case("3310CA31", "HT;01"), "absente");
  EXPECT_EQ(Case("3310CA31", "TEXTE;NEANT"), "NEANT|2");
  EXPECT_EQ(Case("3310CA32", "HT;08"), "08|1");
  EXPECT_EQ(Case("3310CA32", "TVA;20"), LibelleLigneCerfa(2, "20") + "|1");
  EXPECT_EQ(Case("3310CA32", "TVA;26"), "26|2");
  EXPECT_EQ(Case("3310CA33", "TVA;140"), "140|2");
  EXPECT_EQ(Case("3519R1", "TVA;3519_DDRBST"), "3519_DDRBST|2");
  EXPECT_EQ(Case("3310TIC2", "TVA;TICPE2_N_FOP"), "TICPE2_N_FOP|0");
  // The instalment notices: every box the instalment generator writes or reads, typed.
  for (const char* c : {"TVA;3514_MONTANT", "TVA;CREDIT", "TEXTE;DATE_SIGNATURE", "TEXTE;COCHE_SUSPENSION", "TEXTE;DECL_ADR4"})
    EXPECT_EQ(Case("3514A1", c), std::string(c).substr(std::string(c).find(';') + 1) + "|2");
  EXPECT_EQ(Case("3514A2", "TVA;16"), "16|2");
  EXPECT_EQ(Case("3514A1", "TVA;16"), "absente");
  for (const char* c : {"TVA;02", "TVA;03", "TEXTE;ANNEE_TRIMESTRE", "TEXTE;NEANT", "TEXTE;DATE_SIGNATURE"})
    EXPECT_EQ(Case("3525BIS", c), std::string(c).substr(std::string(c).find(';') + 1) + "|2");
  EXPECT_FALSE(LibelleLigneCerfa(1, "A1").empty());
  const auto Boutons = [](const std::string& Page) {
    std::vector<std::string> l;
    for (const TBoutonModeleTVA& b : BoutonsModeleTVA(Page)) l.push_back(b.Instructions + "|" + b.Apres);
    return l;
  };
  EXPECT_EQ(Boutons("3310CA32"), (std::vector<std::string>{"@REMBOURSEMENT|26", "@TIC|"}));
  EXPECT_TRUE(Boutons("3310MAU2").empty());
  EXPECT_TRUE(Boutons("3310CA31").empty());
  EXPECT_EQ(Boutons("3514A2"), std::vector<std::string>{"@REMBOURSEMENT|16"});
  EXPECT_TRUE(Boutons("3514A1").empty());
  EXPECT_TRUE(Boutons("3525BIS").empty());
  EXPECT_TRUE(CasesModeleTVA("3310XYZ").empty());
}

// A refund request copies the signatory of the latest earlier lines of the same kind of taxable person (the
// instalment's included, later months and other kinds not), amounts untouched.
TEST_P(DeclarationTVA, SignataireDuRemboursementRepris) {
  const auto Retour = [](int Mois, bool Acompte, int Genre, const std::vector<std::pair<std::string, std::string>>& Textes) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, %d, %s, FALSE, %d)",
               Mois, Acompte ? "TRUE" : "FALSE", Genre));
    const std::string code = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").front();
    for (const auto& [ref, texte] : Textes)
      Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE, LCT_HT, LCT_TVA) VALUES (" + code + ", \"" + ref +
          "\", \"" + texte + "\", 0, 0)");
  };
  Retour(1, false, 0, {{"3519_NOM", "Ancien"}, {"3519_QUA", "Gérant"}, {"VILLE", "Lyon"}});
  Retour(2, true, 0, {{"3519_NOM", "Martin"}, {"3519_QUA", "Président"}});
  Retour(2, false, 1, {{"VILLE", "Nantes"}});
  Retour(4, false, 0, {{"VILLE", "Paris"}});
  TRegroupTVA::Creer();
  for (const char* r : {"3519_NOM", "3519_QUA", "VILLE"}) TRegroupTVA::AjouterSiAbsente(r);
  TRegroupTVA::EcrireTVA("VILLE", Mt(12));
  Contexte.Annee = 2024;
  Contexte.Mois = 3;
  CopierSignataireRemboursementTVA(Contexte);
  // The three latest lines: the instalment's two, then the town of January.
  EXPECT_EQ(TRegroupTVA::Texte("3519_NOM"), "Martin");
  EXPECT_EQ(TRegroupTVA::Texte("3519_QUA"), "Président");
  EXPECT_EQ(TRegroupTVA::Texte("VILLE"), "Lyon");
  EXPECT_EQ(TRegroupTVA::TVA("VILLE"), Mt(12));
}

// A return of March computed and stored, its lines as "box HT/VAT".
class GenerationDeclarationTVA : public DeclarationTVA {
protected:
  // The stored lines of the boxes the run was given and of those holding an amount: the other boxes of the
  // return's pages (no layout installed here: its plain pages) are stored at 0 beside them.
  std::vector<std::string> Stockees() const {
    std::vector<std::string> lignes;
    for (const std::string& l :
         LignesRequete("SELECT LIGNE_CERFA_TVA.LCT_REF, LIGNE_CERFA_TVA.LCT_HT, LIGNE_CERFA_TVA.LCT_TVA FROM LIGNE_CERFA_TVA "
                       "INNER JOIN CERFA_TVA ON LIGNE_CERFA_TVA.CT_CODE = CERFA_TVA.CT_CODE WHERE CERFA_TVA.CT_MOIS = 3 ORDER "
                       "BY LIGNE_CERFA_TVA.LCT_REF")) {
      const size_t a = l.find('|'), b = l.rfind('|');
      const auto nul = [](const std::string& Montant) { return Montant.find_first_not_of("0.,-") == std::string::npos; };
      const bool montant = !nul(l.substr(a + 1, b - a - 1)) || !nul(l.substr(b + 1));
      if (montant || FRubriques.count(l.substr(0, a)) > 0) lignes.push_back(l);
    }
    return lignes;
  }
  static std::vector<std::string> Bases() {
    return LignesRequete("SELECT SAISIE_HT.TVA_CODE, SAISIE_HT.SH_MT_CALC FROM (SAISIE_HT INNER JOIN LIGNE_CERFA_TVA ON "
                         "SAISIE_HT.LCT_CODE = LIGNE_CERFA_TVA.LCT_CODE) INNER JOIN CERFA_TVA ON LIGNE_CERFA_TVA.CT_CODE = "
                         "CERFA_TVA.CT_CODE WHERE CERFA_TVA.CT_MOIS = 3 ORDER BY SAISIE_HT.TVA_CODE");
  }
  // One run: prepared with the answer for a stored return, then ended with the list accepted or not.
  bool Generer(TReponseExistantTVA Existant, bool Accepte, std::string* Message = nullptr,
               const std::function<void(TGenerationDeclarationTVA&)>& Regler = {}) {
    TGenerationDeclarationTVA g;
    g.Contexte.Annee = 2024;
    g.Contexte.Mois = 3;
    g.Rubriques = {"A1", "08"};
    if (Regler) Regler(g);
    FRubriques = std::set<std::string>(g.Rubriques.begin(), g.Rubriques.end());
    std::string m;
    if (!g.Preparer(Existant, m)) {
      if (Message != nullptr) *Message = m;
      return false;
    }
    Erreurs = g.Contexte.Erreurs;
    g.Terminer(Accepte);
    return true;
  }
  static void Valider() { Sql("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2024, 4, 1)"); }
  TStringList Erreurs;
  std::set<std::string> FRubriques{"A1", "08"};
};

TEST_P(GenerationDeclarationTVA, CalculeeStockeeEtRegeneree) {
  Ecriture(1, "VT", 3, {{"411000", 1200, 0}, {"706000", 0, 1000}, {"445710", 0, 200}});
  Valider();
  ASSERT_TRUE(Generer(TReponseExistantTVA::Regenerer, true));
  EXPECT_TRUE(Erreurs.empty());
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"08|1000|200", "A1|1000|0"}));
  EXPECT_EQ(Bases(), std::vector<std::string>{"N|1000"});
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);

  // Regenerated after a new sale: the lines are replaced, not added.
  Ecriture(2, "VT", 3, {{"411000", 600, 0}, {"706000", 0, 500}, {"445710", 0, 100}});
  Valider();
  ASSERT_TRUE(Generer(TReponseExistantTVA::Regenerer, true));
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"08|1500|300", "A1|1500|0"}));
  EXPECT_EQ(Bases(), std::vector<std::string>{"N|1500"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CERFA_TVA").at(0), "1");

  // "Modifier" loads the stored return; its list refused, it stays as it was.
  Ecriture(3, "VT", 3, {{"411000", 120, 0}, {"706000", 0, 100}, {"445710", 0, 20}});
  Valider();
  ASSERT_TRUE(Generer(TReponseExistantTVA::Modifier, false));
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"08|1500|300", "A1|1500|0"}));
  // "Regénérer" with its list refused removes the return.
  ASSERT_TRUE(Generer(TReponseExistantTVA::Regenerer, false));
  EXPECT_TRUE(LignesRequete("SELECT CT_CODE FROM CERFA_TVA").empty());
  EXPECT_TRUE(Stockees().empty());
}

TEST_P(GenerationDeclarationTVA, EcrituresNonValidees) {
  Ecriture(1, "VT", 3, {{"411000", 1200, 0}, {"706000", 0, 1000}, {"445710", 0, 200}});
  // Any other locking mode: a line of the list, the return computed.
  ASSERT_TRUE(Generer(TReponseExistantTVA::Regenerer, true));
  EXPECT_EQ(Erreurs, TStringList{"ATTENTION ! Il existe des écritures non validées pour la période demandée !"});
  // The locking mode lives in the dossier's PARAMETRE row, beside the settings table the module lends.
  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (PAR_BLOCAGE_EDI) VALUES (\"2\")");
  std::string message;
  EXPECT_FALSE(Generer(TReponseExistantTVA::Regenerer, true, &message));
  EXPECT_EQ(message, "GENERATION IMPOSSIBLE ! Il existe des écritures non validées pour la période demandée !");
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);
  EXPECT_EQ(Stockees().size(), 2u);
}

TEST_P(GenerationDeclarationTVA, EchecDEnregistrementGardeLaDeclaration) {
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the refusing trigger is written for SQLite";
  Ecriture(1, "VT", 3, {{"411000", 1200, 0}, {"706000", 0, 1000}, {"445710", 0, 200}});
  Valider();
  ASSERT_TRUE(Generer(TReponseExistantTVA::Regenerer, true));
  Sql("CREATE TRIGGER REFUS_BASE BEFORE INSERT ON SAISIE_HT BEGIN SELECT RAISE(ABORT, 'refus'); END");
  Ecriture(2, "VT", 3, {{"411000", 600, 0}, {"706000", 0, 500}, {"445710", 0, 100}});
  Valider();
  EXPECT_ANY_THROW(Generer(TReponseExistantTVA::Regenerer, true));
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"08|1000|200", "A1|1000|0"}));
  EXPECT_EQ(Bases(), std::vector<std::string>{"N|1000"});
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);
  Sql("DROP TRIGGER REFUS_BASE");
}

TEST_P(GenerationDeclarationTVA, FenetreSaisieTVABruteEtSesCases) {
  // The dossier enters its receipts; 707000 is on VAT due on receipts.
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_SAISIE_ENC_CLIENT").SetAsBoolean(true);
  parametre.Post();
  Ecriture(1, "VT", 3, {{"411000", 1200, 0}, {"707000", 0, 1000}, {"445710", 0, 200}});
  Ecriture(2, "VT", 3, {{"411000", 600, 0}, {"706000", 0, 500}, {"445710", 0, 100}});
  Valider();
  struct TAppel {
    int32_t Mois, Annee;
    bool Nouvelle;
    int32_t Assujetti;
    size_t LignesLues;
    bool operator==(const TAppel&) const = default;
  };
  std::vector<TAppel> appels;
  bool cocher = false;
  DefinirFenetreSaisieTVABrute([&](int32_t Mois, int32_t Annee, bool Nouvelle, int32_t Assujetti) {
    appels.push_back({Mois, Annee, Nouvelle, Assujetti, Detail().size()});
    const int32_t ct = std::stoi(LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
    EcrireOptionSaisieTVABrute(ct, TTypeTVAEncaissDecaiss::tedEncaissement, cocher);
  });
  struct TRemise {
    ~TRemise() { DefinirFenetreSaisieTVABrute({}); }
  } remise;

  // Shown once the books are read; its box left clear, the ledger's receipts rows stay.
  ASSERT_TRUE(Generer(TReponseExistantTVA::Regenerer, true));
  EXPECT_EQ(appels, (std::vector<TAppel>{{3, 2024, true, 0, 2}}));
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"08|1500|300", "A1|1500|0"}));
  // Ticked: the receipts entered (none) stand in for the "E" rows.
  cocher = true;
  ASSERT_TRUE(Generer(TReponseExistantTVA::Regenerer, true));
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"08|500|100", "A1|500|0"}));
  // A stored return reopened shows it first, as stored; previewed or printed only, it does not.
  appels.clear();
  ASSERT_TRUE(Generer(TReponseExistantTVA::Modifier, false));
  EXPECT_EQ(appels, (std::vector<TAppel>{{3, 2024, false, 0, 0}}));
  appels.clear();
  ASSERT_TRUE(Generer(TReponseExistantTVA::Modifier, false, nullptr, [](TGenerationDeclarationTVA& G) { G.ApercuSeul = true; }));
  // Nil returns, paid-leave advances, group heads and the 3310-A and single-taxable-person kinds read no books.
  const std::vector<std::function<void(TGenerationDeclarationTVA&)>> sansFenetre = {
      [](TGenerationDeclarationTVA& G) { G.Contexte.Neant = true; },
      [](TGenerationDeclarationTVA& G) { G.Contexte.AcompteCP = true; },
      [](TGenerationDeclarationTVA& G) { G.Contexte.Groupe = true; },
      [](TGenerationDeclarationTVA& G) { G.Contexte.Assujetti = TTypeTVAAssujetti::tta3310A; }};
  for (const auto& regler : sansFenetre) ASSERT_TRUE(Generer(TReponseExistantTVA::Regenerer, false, nullptr, regler));
  EXPECT_TRUE(appels.empty());
}

void Cabinet(const std::string& Requete) { KELBdd::ExecuterSQL("DB_C_COMPTA", Requete); }

// The firm's follow-up rows of an "ST" dossier as "year month signature-date base credit sending".
std::vector<std::string> SuiviAnnuelle(const char* Dossier = "D1") {
  return SuiviTVA(Dossier, {"MD_TVA_ANNEE", "MD_TVA_MOIS", "@MD_TVA_DATE_CA12_NM1", "#MD_TVA_BASE_CALC_NM1",
                            "#MD_TVA_CREDIT_IMPOT_NM1", "MD_TVA_ENVOYE"});
}

void BoitesAnnuelle(TGenerationDeclarationTVA& G) { G.Rubriques = {"A1", "08", "57", "52", "DATE_SIGNATURE"}; }

// An "ST" dossier's stored return into the firm's follow-up rows of the June and November that follow it, where
// the instalments and the EDI-TVA sending find them: stored again, the same rows are updated (what the sending
// wrote kept), another dossier's rows untouched; an empty signature date writes nothing, one that is no date is
// refused with the return kept as stored.
TEST_P(GenerationDeclarationTVA, SuiviDuCabinetDeLAnnuelle) {
  DataModuleBDDCommun().EnregDossier().DOS_REG = "ST";
  Cabinet("INSERT INTO MODULE_DECLARATIF_TVA (CAB_CODE, DOS_CODE, MD_TVA_ANNEE, MD_TVA_MOIS, MD_TVA_BASE_CALC_NM1) VALUES "
          "(\"1\", \"D2\", 2024, 6, 5)");
  // Computed: the signature date is the day's, as the header gives it (the day read before or after the run:
  // midnight may pass in between).
  const std::string avant = DateToStr(Now());
  ASSERT_TRUE(Generer(TReponseExistantTVA::Regenerer, true, nullptr, BoitesAnnuelle));
  const std::string apres = DateToStr(Now());
  const auto suivi = [](const std::string& Jour) {
    return std::vector<std::string>{"2024 6 " + Jour + " 0,00 0,00 -", "2024 11 " + Jour + " 0,00 0,00 -"};
  };
  if (SuiviAnnuelle() != suivi(avant)) EXPECT_EQ(SuiviAnnuelle(), suivi(apres));

  const auto boite = [](const char* Ref, const std::string& Colonne, const std::string& Valeur) {
    Sql(Format("UPDATE LIGNE_CERFA_TVA SET %s = %s WHERE LCT_REF = \"%s\"", Colonne, Valeur, Ref));
  };
  boite("57", "LCT_TVA", "12345");
  boite("52", "LCT_TVA", "150");
  boite("DATE_SIGNATURE", "LCT_TEXTE", "\"05/04/2024\"");
  Cabinet("UPDATE MODULE_DECLARATIF_TVA SET MD_TVA_ENVOYE = \"41\" WHERE DOS_CODE = \"D1\" AND MD_TVA_MOIS = 6");
  ASSERT_TRUE(Generer(TReponseExistantTVA::Modifier, true, nullptr, BoitesAnnuelle));
  const std::vector<std::string> attendu = {"2024 6 05/04/2024 12345,00 150,00 41", "2024 11 05/04/2024 12345,00 150,00 -"};
  EXPECT_EQ(SuiviAnnuelle(), attendu);
  EXPECT_EQ(SuiviAnnuelle("D2"), std::vector<std::string>{"2024 6 - 5,00 0,00 -"});

  boite("57", "LCT_TVA", "1");
  boite("DATE_SIGNATURE", "LCT_TEXTE", "\"\"");
  ASSERT_TRUE(Generer(TReponseExistantTVA::Modifier, true, nullptr, BoitesAnnuelle));
  EXPECT_EQ(SuiviAnnuelle(), attendu);

  boite("DATE_SIGNATURE", "LCT_TEXTE", "\"31/02/2024\"");
  try {
    Generer(TReponseExistantTVA::Modifier, true, nullptr, BoitesAnnuelle);
    ADD_FAILURE() << "date refusée";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Erreur de syntaxe dans la date : \"format JJ/MM/AAAA\" attendu !");
  }
  EXPECT_EQ(SuiviAnnuelle(), attendu);
  EXPECT_EQ(Stockees().size(), 5u);
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);

  // Another regime writes no row.
  Cabinet("DELETE FROM MODULE_DECLARATIF_TVA");
  DataModuleBDDCommun().EnregDossier().DOS_REG = "RN";
  ASSERT_TRUE(Generer(TReponseExistantTVA::Regenerer, true, nullptr, BoitesAnnuelle));
  EXPECT_TRUE(LignesRequete("SELECT MD_TVA_MOIS FROM MODULE_DECLARATIF_TVA", "DB_C_COMPTA").empty());
}

// The two rows are one write block: November refused, June is not kept either; the failure reaches the caller,
// the return stays stored.
TEST_P(GenerationDeclarationTVA, SuiviRefuseSansLigneAMoitie) {
  DataModuleBDDCommun().EnregDossier().DOS_REG = "ST";
  {
    TRefusSuiviTVA refus(GetParam(), 11);
    EXPECT_ANY_THROW(Generer(TReponseExistantTVA::Regenerer, true, nullptr, BoitesAnnuelle));
  }
  EXPECT_EQ(SuiviAnnuelle(), std::vector<std::string>{"2023 11 - 0,00 0,00 -"});
  EXPECT_EQ(Stockees().size(), 5u);
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);
}

TEST(ModuleDeclaratifTVA, AnneeDesMoisDAcompte) {
  const struct {
    int32_t MoisAcompte, Mois, Annee;
  } cas[] = {{6, 6, 2024}, {6, 7, 2025}, {6, 12, 2025}, {11, 10, 2024}, {11, 11, 2025}, {11, 12, 2025}, {11, 5, 2024}};
  for (const auto& c : cas) EXPECT_EQ(AnneeModuleDeclaratifTVA(c.MoisAcompte, 2024, c.Mois), c.Annee) << c.MoisAcompte << " " << c.Mois;
}

KEL_INSTANCIER_MAGASINS(GenerationDeclarationTVA);

KEL_INSTANCIER_MAGASINS(DeclarationTVA);

}  // namespace
