// The VAT transfer settings of the revision bases and what the VAT features take of them (the root lists, the
// settlement entries), and the lock of a month's return, on the stores of each program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/ReglesCompte.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/log/EGestion.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"
#include "vat/common/OutilsTVA.h"

using namespace kel;

namespace {

class ParametresTVA : public TDossierOuvertMagasinTest {
protected:
  ParametresTVA() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  ~ParametresTVA() override { TAttente::DefinirFabrique(nullptr); }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
};

TEST_P(ParametresTVA, RacinesDuDossierSinonDuCabinet) {
  EXPECT_EQ(LireParamTVADossier().TP_RAC_TTC, "");
  EXPECT_EQ(LireParamTVACommun().TP_CPT_A_PAYER, "");
  Sql("INSERT INTO PARAM_TVA (TP_CPT_A_PAYER, TP_RAC_TTC, TP_RAC_INV6, TP_RAC_ACH_FRAN) VALUES (\"44551\", \"C\", \"6541\r\n7651\", "
      "\"607\")",
      "DB_C_REVISION");
  Sql("INSERT INTO PARAM_TVA (TP_CPT_A_PAYER, TP_RAC_TTC, JNL_CODE) VALUES (\"\", \"411\r\n412\", \"OD\")", "DB_D_REVISION");
  std::string ttc = "?", inv6 = "?", franchise = "?";
  ChargerRacinesParamTVA(ttc, inv6, franchise);
  EXPECT_EQ(ttc + "|" + inv6 + "|" + franchise, "411;412|6541|607");  // the dossier's value stays, the firm's fills the gaps
  EXPECT_EQ(RacinesComptesTTC(), "411;412");
  EXPECT_EQ(RacinesComptesTTC("401\r\n402"), "401;402");
  EXPECT_EQ(RacinesEscomptesCreancesClasse6(), "6541");
  EXPECT_EQ(RacinesEscomptesRRRObtenus(), "7651");
  EXPECT_EQ(RacinesAchatsFranchise(), "607");
  // The datasets of the revision module serve as well.
  TDataModuleBDDGuideRev& revision = DataModuleBDDGuideRev();
  KELBdd::RafraichirTables({revision.TableD_PARAM_TVA(), revision.TableC_PARAM_TVA()});
  ChargerRacinesParamTVA(ttc, inv6, franchise, revision.TableC_PARAM_TVA(), revision.TableD_PARAM_TVA());
  EXPECT_EQ(ttc + "|" + inv6 + "|" + franchise, "411;412|6541|607");

  const TEnregParamTVADossier dossier = LireParamTVADossier();
  const TEnregParamTVACommun cabinet = LireParamTVACommun();
  EXPECT_EQ(dossier.JNL_CODE, "OD");
  EXPECT_EQ(ObtenirParamTVA("TP_CPT_A_PAYER", dossier, cabinet), "44551");
  EXPECT_EQ(ObtenirParamTVA("TP_RAC_TTC", dossier, cabinet), "411\r\n412");
  try {
    ObtenirParamTVA("TP_INCONNU", dossier, cabinet);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Le paramètre de TVA n'a pas été retrouvé");
  }
  // Without the year-end assistants in the process, no root list.
  const TAppli applis = AppliEnCours();
  AppliEnCours() = {aCompta};
  ChargerRacinesParamTVA(ttc, inv6, franchise);
  EXPECT_EQ(ttc + "|" + inv6 + "|" + franchise + "|" + RacinesComptesTTC("401") + RacinesEscomptesRRRObtenus(), "|||");
  AppliEnCours() = applis;
}

// The settlement entries: a line on a settlement root or a return's transfer reference, outside the opening
// journals; a batch journal's entry only without a balance-sheet line. A root that is not set matches nothing.
TEST_P(ParametresTVA, EcrituresDeReglement) {
  Sql("INSERT INTO PARAM_TVA (TP_CPT_A_PAYER) VALUES (\"44551\")", "DB_D_REVISION");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"OD\", \"OD\", 4, \"P\")");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"BQ\", \"BQ\", 3, \"B\")");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"AN\", \"AN\", 0, \"P\")");
  const struct {
    int Code;
    const char *Journal, *Reference, *Compte1, *Compte2;
  } ecritures[] = {{1, "OD", "", "44551000", "44571000"},  {2, "BQ", "", "44551000", "51200000"},
                   {3, "OD", "ORI_RTVA_DECL_03", "44566000", "44571000"}, {4, "AN", "", "44551000", "89000000"},
                   {5, "OD", "", "70600000", "41100000"},  {6, "BQ", "", "44551000", "44571000"}};
  for (const auto& e : ecritures) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"%s\", 2024, 3, \"%s\")",
               e.Code, e.Journal, e.Reference));
    for (int i : {1, 2})
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE) VALUES (%d, %d, %d, 5, \"%s\")",
                 e.Code * 10 + i, e.Code, i, i == 1 ? e.Compte1 : e.Compte2));
  }
  std::vector<int32_t> liste = {99};
  ChargerEcrituresReglementTVA(liste);
  EXPECT_EQ(liste, (std::vector<int32_t>{1, 3, 6}));
  ChargerEcrituresReglementTVA(liste, "706");
  EXPECT_EQ(liste, (std::vector<int32_t>{3, 5}));
}

// Another user holds the month's return: the wait is cancelled and the return is reported held.
class TAttenteAnnuleeTVA : public IFormAttente {
public:
  explicit TAttenteAnnuleeTVA(TAttente& Proprietaire) : FProprietaire(Proprietaire) {}
  void AppliquerTitre(const std::string&) override {}
  void AppliquerTexte(const std::string&) override {}
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool Afficher) override { FAnnule = Afficher; }
  void Rafraichir() override {}
  void ExecuterModal() override { FErreur = FProprietaire.LancerTraitement(&FProprietaire); }
  bool Annule() const override { return FAnnule; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FProprietaire;
  bool FAnnule = false;
  bool FErreur = false;
};

TEST_P(ParametresTVA, DeclarationVerrouillee) {
  EXPECT_FALSE(EstDeclarationTVAVerrouillee(3, 2024, false, false));
  TAttente::DefinirFabrique([](TAttente& p) { return std::make_unique<TAttenteAnnuleeTVA>(p); });
  std::unique_ptr<TKELTable> semaphore = KELBdd::CreerTable("DB_D_COMPTA", "SEMAPHORE", "PrimaryKey", true, mcComplet);
  semaphore->Append();
  semaphore->FieldByName("SE_CODE").SetAsString("DECL_TVA_3/2024");
  semaphore->FieldByName("SE_VAL").SetAsString("AUTRE@poste¤1");
  semaphore->FieldByName("SE_DATE").SetAsDateTime(Now());
  semaphore->Post();
  EXPECT_TRUE(EstDeclarationTVAVerrouillee(3, 2024, false, true));
  EXPECT_EQ(Messages.back(), "Le collaborateur \"AUTRE@poste¤1\" est en cours de traitement sur ce module !");
  EXPECT_FALSE(EstDeclarationTVAVerrouillee(3, 2024, true, false));   // the instalment of the month is another lock
  EXPECT_FALSE(EstDeclarationTVAVerrouillee(4, 2024, false, false));
}

// The VAT columns of an account's row with the root lists "#" read from the settings: a franchise root keeps
// the returns' boxes of a class-6 account open, a tax-inclusive root locks the VAT code.
TEST_P(ParametresTVA, ColonnesDUnCompteSelonLesReglages) {
  Sql("INSERT INTO PARAM_TVA (TP_RAC_TTC, TP_RAC_INV6, TP_RAC_ACH_FRAN) VALUES (\"4118\", \"6541\", \"607\")", "DB_C_REVISION");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_INTRA_COMM) VALUES (\"607000\", FALSE)");
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", true);
  ASSERT_TRUE(t->FindKey({Variant("607000")}));
  EXPECT_FALSE(ColonneTVACompteBloquee(*t, ctvaCA3, "#", "#", "#", ""));
  EXPECT_TRUE(ColonneTVACompteBloquee(*t, ctvaCA3, "", "", "", ""));
  EXPECT_FALSE(ColonneTVACompteBloquee(*t, ctvaCA3, "", "6", "", ""));
  EXPECT_TRUE(ColonneTVACompteBloquee(*t, ctvaCodeTVA, "#", "#", "#", "4118000"));
  EXPECT_FALSE(ColonneTVACompteBloquee(*t, ctvaCodeTVA, "", "", "", "4118000"));
}

KEL_INSTANCIER_MAGASINS(ParametresTVA);

}  // namespace
