// The assistants' offers on an entry held by the entry generator, on a real dossier: which lines each assistant
// asks about (and with which words), what the prefilled entry receives, what a No or a missing line opens, and the
// assistants without their entry window opened by their code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/ori/AppelORIEcriture.h"

namespace kel {
namespace {

// Records what each prefilled entry gets; the loans, leasings, bank charges and mixed charges are left to the
// default, which opens the assistant by its code.
class TOffresNotees : public TAppelORIEcriture {
public:
  std::vector<std::string> Ouverts;
  std::vector<TValeursImmobilisationORI> Immos;
  std::vector<TValeursRepartitionORI> Repartitions;
  std::vector<TValeursNonParvORI> NonParvs;
  std::vector<TValeursVMPORI> Mouvements;
  bool TitreCree = false;

  void LancerAssistant(TCodeORI Code) override { Ouverts.push_back("code " + std::to_string(Code)); }

protected:
  bool OffreDisponible(TCodeORI) const override { return true; }
  void SaisirImmobilisation(const TValeursImmobilisationORI& V, std::vector<std::string>* Crees) override {
    Immos.push_back(V);
    if (Crees) Crees->push_back("IMMO" + std::to_string(Immos.size()));
  }
  void SaisirSubvention(const TValeursLigneORI& V) override {
    Ouverts.push_back(Format("subvention %s %lld", V.Compte.c_str(), static_cast<long long>(V.Montant.PartieEntiere())));
  }
  void SaisirNonParv(const TValeursNonParvORI& V) override { NonParvs.push_back(V); }
  void SaisirRepartition(const TValeursRepartitionORI& V) override { Repartitions.push_back(V); }
  bool CreerTitreVMP(const std::string& Compte) override {
    Ouverts.push_back("titre " + Compte);
    return TitreCree;
  }
  void EnregistrerMouvementVMP(const TValeursVMPORI& V) override { Mouvements.push_back(V); }
};

class AppelORIEcriture : public TDossierOuvertMagasinTest {
protected:
  AppelORIEcriture() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrYes);
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
  }
  ~AppelORIEcriture() override { KelMessageDlg::DefinirDialogue(nullptr); }

  struct TL {
    const char* Compte;
    int Debit, Credit;
    const char* Libelle = "";
    const char* CodeTVA = "";
  };
  // An entry of 15/03/2024 held in memory (never posted), in currency Monnaie at rate Taux.
  static std::unique_ptr<TGenererEcriture> Ecriture(std::initializer_list<TL> Lignes, char Monnaie = 'E',
                                                    double Taux = 1.0) {
    auto g = std::make_unique<TGenererEcriture>();
    g->SetControles(false);
    EXPECT_EQ(g->InitEcriture(2024, 3, Monnaie, "OD", false, "", "GED;42", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    for (const TL& l : Lignes) {
      TLigneEcriture e;
      e.LE_JOUR = 15;
      e.CPT_CODE = l.Compte;
      e.LE_LIB = l.Libelle;
      e.LE_PIECE = "P1";
      e.TVA_CODE = l.CodeTVA;
      e.LE_DEB_ORG = Currency::DepuisEntier(l.Debit);
      e.LE_CRE_ORG = Currency::DepuisEntier(l.Credit);
      e.LE_TAUX = Taux;
      EXPECT_EQ(g->AjouterEnregLigne(e), eeOk) << l.Compte;
    }
    return g;
  }

  std::shared_ptr<test::TDialogueReponses> Dialogue;
  TOffresNotees Offres;
};

std::string Q(const char* Question, const char* Compte) { return Format(Question, Compte); }

// Each assistant asks about its lines only, in entry order, with its own words; every Yes opens its entry.
TEST_P(AppelORIEcriture, QuestionsParLigneSelonLAssistant) {
  ASSERT_TRUE(Ouvert());
  auto g = Ecriture({{"218300", 1000, 0, "Ordinateur"},
                     {"218400", 500, 0, "Bureau"},
                     {"445660", 300, 0, "TVA"},
                     {"F0001", 0, 1800, "Fournisseur"},
                     {"164000", 0, 5000, "Emprunt"},
                     {"164100", 300, 0, "Remboursement"},
                     {"606100", 100, 0, "Fournitures"},
                     {"706000", 0, 100, "Ventes"},
                     {"131000", 0, 800, "Subvention"},
                     {"612200", 50, 0, "Loyer"},
                     {"613500", 60, 0, "Location"},
                     {"661600", 10, 0, "Intérêts"},
                     {"627000", 5, 0, "Frais"}});
  const struct {
    const char* Outil;
    std::vector<std::string> Questions;
    std::vector<std::string> Ouverts;
  } cas[] = {
      {"Immobilisations",
       {Q("Vous venez d'imputer le compte %s. Voulez-vous saisir une immobilisation ?", "218300"),
        Q("Vous venez d'imputer le compte %s. Voulez-vous saisir une immobilisation ?", "218400")},
       {}},
      // A debit on 164 (a repayment) asks nothing.
      {"Emprunt", {Q("Vous venez d'imputer le compte %s. Voulez-vous saisir l'emprunt ?", "164000")}, {"code 28"}},
      {"Subvention",
       {Q("Vous venez d'imputer le compte %s. Voulez-vous saisir la subvention ?", "131000")},
       {"subvention 131000 800"}},
      {"CreditBail", {Q("Vous venez d'imputer le compte %s. Voulez-vous saisir le crédit-bail ?", "612200")}, {"code 31"}},
      {"LocFin", {Q("Vous venez d'imputer le compte %s. Voulez-vous saisir la location financière ?", "613500")}, {"code 32"}},
      {"Agio",
       {Q("Vous venez d'imputer le compte %s. Voulez-vous saisir l'agio à payer ?", "661600"),
        Q("Vous venez d'imputer le compte %s. Voulez-vous saisir l'agio à payer ?", "627000")},
       {"code 47", "code 47"}},
      // In entry order; 706000 is already in the mixed charges.
      {"ChMixte",
       {Q("Voulez-vous ajouter le compte \"%s\" à l'DAZ \"Charges mixtes\" ?", "606100"),
        Q("Le compte %s existe déjà dans l'DAZ charges mixtes. Voulez-vous l'ajouter ?", "706000"),
        Q("Voulez-vous ajouter le compte \"%s\" à l'DAZ \"Charges mixtes\" ?", "612200"),
        Q("Voulez-vous ajouter le compte \"%s\" à l'DAZ \"Charges mixtes\" ?", "613500"),
        Q("Voulez-vous ajouter le compte \"%s\" à l'DAZ \"Charges mixtes\" ?", "661600"),
        Q("Voulez-vous ajouter le compte \"%s\" à l'DAZ \"Charges mixtes\" ?", "627000")},
       std::vector<std::string>(6, "code 30")},
  };
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TRANSFERT_CHARGE (TC_CPT_ORI, TC_LIB) VALUES ('706000', 'VENTES')");
  for (const auto& c : cas) {
    Dialogue->Messages.clear();
    Offres.Ouverts.clear();
    const std::string outil = c.Outil;
    if (outil == "Immobilisations") Offres.Immobilisations(*g, ToutesLignesORI);
    else if (outil == "Emprunt") Offres.Emprunt(*g, ToutesLignesORI);
    else if (outil == "Subvention") Offres.Subvention(*g, ToutesLignesORI);
    else if (outil == "CreditBail") Offres.CreditBail(*g, ToutesLignesORI);
    else if (outil == "LocFin") Offres.LocFin(*g, ToutesLignesORI);
    else if (outil == "Agio") Offres.Agio(*g, ToutesLignesORI);
    else if (outil == "ChMixte") Offres.ChMixte(*g, ToutesLignesORI);
    EXPECT_EQ(Dialogue->Messages, c.Questions) << outil;
    EXPECT_EQ(Offres.Ouverts, c.Ouverts) << outil;
  }

  // Both assets with the VAT and supplier of the whole entry, the entry's document number.
  ASSERT_EQ(Offres.Immos.size(), 2u);
  for (const TValeursImmobilisationORI& v : Offres.Immos) {
    EXPECT_EQ(v.MontantTVA, Currency::DepuisEntier(300));
    EXPECT_EQ(v.LibelleFournisseur, LibelleCompte("F0001"));
    EXPECT_EQ(v.DaaId, 42);
    EXPECT_EQ(v.Date, EncodeDate(2024, 3, 15));
  }
  EXPECT_EQ(Offres.Immos[0].Base, Currency::DepuisEntier(1000));
  EXPECT_EQ(Offres.Immos[1].Base, Currency::DepuisEntier(500));
  EXPECT_EQ(Offres.Immos[1].Compte, "218400");
  EXPECT_EQ(Offres.Immos[1].Libelle, "Bureau");

  // No: nothing opened; a line out of the entry: nothing asked, nothing opened.
  Dialogue->Reponse = mrNo;
  Offres.Ouverts.clear();
  Offres.Emprunt(*g, ToutesLignesORI);
  Offres.Emprunt(*g, 99);
  Offres.Subvention(*g, 99);
  EXPECT_TRUE(Offres.Ouverts.empty());
}

// An assistant that would open nothing (no entry window, no opener for the launcher) asks nothing; its opener
// registered, the question comes and a Yes opens it by its code.
TEST_P(AppelORIEcriture, SansOuvreurAucuneQuestion) {
  ASSERT_TRUE(Ouvert());
  auto g = Ecriture({{"164000", 0, 5000, "Emprunt"}, {"512000", 5000, 0, "Banque"}});
  struct TParCode : TAppelORIEcriture {
    std::vector<TCodeORI> Codes;
    void LancerAssistant(TCodeORI Code) override { Codes.push_back(Code); }
  } offres;
  struct TRetirer {
    ~TRetirer() { RetirerOuvreursORI(); }
  } retirer;
  offres.Emprunt(*g, ToutesLignesORI);
  EXPECT_TRUE(Dialogue->Messages.empty());
  EXPECT_TRUE(offres.Codes.empty());
  EnregistrerOuvreurORI(coEmprunt, [](const TLancementORI&) {});
  offres.Emprunt(*g, ToutesLignesORI);
  EXPECT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_EQ(offres.Codes, std::vector<TCodeORI>{coEmprunt});
}

// "FAR" asks every line (supplier and VAT included), "AAR" class 6 only, "AAE" class 7; each line's amount before
// tax, credit first, with the VAT of its code.
TEST_P(AppelORIEcriture, FacturesEtAvoirsNonParvenus) {
  ASSERT_TRUE(Ouvert());
  auto g = Ecriture({{"606100", 100, 0, "Fournitures"}, {"445660", 20, 0, "TVA"}, {"F0001", 0, 120, "Fournisseur"},
                     {"706000", 0, 40, "Ventes"}});
  const struct {
    const char* Nature;
    const char* Titre;
    std::vector<const char*> Comptes;
  } cas[] = {{"FAR", "Factures non parvenues", {"606100", "445660", "F0001", "706000"}},
             {"AAR", "Avoirs non parvenus", {"606100"}},
             {"FAE", "Factures à établir", {"606100", "445660", "F0001", "706000"}},
             {"AAE", "Avoirs à établir", {"706000"}},
             {"XYZ", "Avoirs à établir", {}}};
  for (const auto& c : cas) {
    Dialogue->Messages.clear();
    Offres.NonParvs.clear();
    Offres.NonParv(c.Nature, *g, ToutesLignesORI);
    std::vector<std::string> attendu;
    for (const char* compte : c.Comptes)
      attendu.push_back(Format("Voulez-vous ajouter le compte \"%s\" à l'DAZ %s ?", compte, c.Titre));
    EXPECT_EQ(Dialogue->Messages, attendu) << c.Nature;
    ASSERT_EQ(Offres.NonParvs.size(), c.Comptes.size()) << c.Nature;
    for (const TValeursNonParvORI& v : Offres.NonParvs) EXPECT_EQ(v.Nature, c.Nature);
  }
  Offres.NonParvs.clear();
  Offres.NonParv("FAR", *g, 2);
  ASSERT_EQ(Offres.NonParvs.size(), 1u);
  EXPECT_EQ(Offres.NonParvs[0].Compte, "F0001");
  EXPECT_EQ(Offres.NonParvs[0].MontantHT, Currency::DepuisEntier(120));
  EXPECT_EQ(Offres.NonParvs[0].MontantTTC, Offres.NonParvs[0].MontantHT + Offres.NonParvs[0].MontantTVA);

  // Without its entry window, the nature's own assistant is opened.
  struct TParCode : TAppelORIEcriture {
    std::vector<TCodeORI> Codes;
    void LancerAssistant(TCodeORI Code) override { Codes.push_back(Code); }
  } parCode;
  for (const char* n : {"FAR", "AAR", "FAE", "AAE"}) parCode.NonParv(n, *g, 0);
  EXPECT_EQ(parCode.Codes,
            (std::vector<TCodeORI>{coFactureARecevoir, coAvoirARecevoir, coFactureAEtablir, coAvoirAEtablir}));
}

// A 4886 line asks once per customer or supplier line; each Yes prefills the spreading with that third party.
TEST_P(AppelORIEcriture, RepartitionParLigneDeTiers) {
  ASSERT_TRUE(Ouvert());
  auto g = Ecriture({{"C0001", 300, 0, "Client"}, {"488600", 0, 600, "Abonnement"}, {"F0001", 300, 0, "Fournisseur"},
                     {"512000", 0, 1, "Banque"}});
  Offres.Repartition(*g, ToutesLignesORI, ToutesLignesORI);
  EXPECT_EQ(Dialogue->Messages,
            std::vector<std::string>(2, "Vous venez d'imputer un compte \"4886*/4887*\", voulez-vous saisir la répartition ?"));
  ASSERT_EQ(Offres.Repartitions.size(), 2u);
  EXPECT_EQ(Offres.Repartitions[0].CompteTiers, "C0001");
  EXPECT_EQ(Offres.Repartitions[1].CompteTiers, "F0001");
  for (const TValeursRepartitionORI& v : Offres.Repartitions) {
    EXPECT_EQ(v.Compte, "488600");
    EXPECT_EQ(v.Libelle, "Abonnement");
    EXPECT_EQ(v.Journal, "OD");
    EXPECT_EQ(v.Montant, Currency::DepuisEntier(600));
    EXPECT_EQ(v.DaaId, 42);
  }
  // A third-party line out of the entry: nothing.
  Offres.Repartitions.clear();
  Offres.Repartition(*g, 1, 9);
  EXPECT_TRUE(Offres.Repartitions.empty());
}

// A securities account already followed records the movement without a question; one not followed asks, and goes
// on only once a security was created; any other account does nothing.
TEST_P(AppelORIEcriture, MouvementsDeValeursMobilieres) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO VMP (VMP_CPT, VMP_LIB) VALUES ('503000', 'Actions')");
  auto g = Ecriture({{"503000", 700, 0, "Achat actions"}, {"512000", 0, 700, "Banque"}, {"508100", 0, 90, "Cession"}});
  Offres.VMP(*g, ToutesLignesORI);
  EXPECT_EQ(Dialogue->Messages, (std::vector<std::string>{"Voulez-vous ajouter le compte \"508100\" à l'DAZ \"VMP\" ?"}));
  EXPECT_EQ(Offres.Ouverts, (std::vector<std::string>{"titre 508100"}));
  ASSERT_EQ(Offres.Mouvements.size(), 1u);
  EXPECT_EQ(Offres.Mouvements[0].Compte, "503000");
  EXPECT_EQ(Offres.Mouvements[0].Debit, Currency::DepuisEntier(700));
  EXPECT_EQ(Offres.Mouvements[0].Credit, Currency());
  EXPECT_EQ(Offres.Mouvements[0].Piece, "P1");

  Offres.TitreCree = true;
  Offres.Mouvements.clear();
  Offres.VMP(*g, 2);
  ASSERT_EQ(Offres.Mouvements.size(), 1u);
  EXPECT_EQ(Offres.Mouvements[0].Credit, Currency::DepuisEntier(90));
  EXPECT_EQ(Offres.Mouvements[0].Debit, Currency());

  Dialogue->Reponse = mrNo;
  Offres.Ouverts.clear();
  Offres.Mouvements.clear();
  Offres.VMP(*g, 2);
  Offres.VMP(*g, 1);
  EXPECT_TRUE(Offres.Ouverts.empty());
  EXPECT_TRUE(Offres.Mouvements.empty());
}

// A securities movement from an entry in another currency is recorded at its amount in the dossier's currency,
// the amount the register's link with the ledger compares.
TEST_P(AppelORIEcriture, MouvementDeValeursMobilieresEnDevise) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO VMP (VMP_CPT, VMP_LIB) VALUES ('503000', 'Actions')");
  const char devise = MonnaieDossier() == 'E' ? 'D' : 'E';
  auto g = Ecriture({{"503000", 700, 0, "Achat actions"}, {"512000", 0, 700, "Banque"}, {"503000", 0, 300, "Vente"}}, devise, 2.0);
  Offres.VMP(*g, ToutesLignesORI);
  ASSERT_EQ(Offres.Mouvements.size(), 2u);
  const auto pivot = [&](int Montant) {
    return ConvertirDevise(MonnaieDossier(), devise, 2.0, Currency::DepuisEntier(Montant), EncodeDate(2024, 3, 15));
  };
  EXPECT_NE(pivot(700), Currency::DepuisEntier(700));
  EXPECT_EQ(Offres.Mouvements[0].Debit, pivot(700));
  EXPECT_EQ(Offres.Mouvements[0].Credit, Currency());
  EXPECT_EQ(Offres.Mouvements[1].Credit, pivot(300));
  EXPECT_EQ(Offres.Mouvements[1].Debit, Currency());
}

// An entry in another currency gives the asset its amounts in the dossier's, at the designated line's rate.
TEST_P(AppelORIEcriture, ImmobilisationEnDevise) {
  ASSERT_TRUE(Ouvert());
  const char devise = MonnaieDossier() == 'E' ? 'D' : 'E';
  auto g = Ecriture({{"218300", 1000, 0, "Machine"}, {"445620", 200, 0, "TVA"}, {"F0001", 0, 1200, "Fournisseur"}},
                    devise, 2.0);
  std::vector<std::string> crees;
  Offres.ImmobilisationsCreees(*g, crees);
  ASSERT_EQ(Offres.Immos.size(), 1u);
  EXPECT_EQ(crees, (std::vector<std::string>{"IMMO1"}));
  const Currency base = ConvertirDevise(MonnaieDossier(), devise, 2.0, Currency::DepuisEntier(1000), EncodeDate(2024, 3, 15));
  EXPECT_NE(base, Currency::DepuisEntier(1000));
  EXPECT_EQ(Offres.Immos[0].Base, base);
  EXPECT_EQ(Offres.Immos[0].MontantTVA, ConvertirDevise(MonnaieDossier(), devise, 2.0, Currency::DepuisEntier(200), EncodeDate(2024, 3, 15)));
}

KEL_INSTANCIER_MAGASINS(AppelORIEcriture);

}  // namespace
}  // namespace kel
