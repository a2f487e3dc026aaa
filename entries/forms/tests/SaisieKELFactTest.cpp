// The invoice-style entry on a real dossier: the third party line, a base row with its VAT line derived from the
// balance and the rate, a typed VAT amount, the split offered again after a new total, the shapes the frame
// accepts, the checks before validation and the journal's last period.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/engine/tests/DossierGenerateurTest.h"
#include "entries/forms/SaisieKELFact.h"
#include "yearend/ori/AppelORI.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ModulesAnnexes.h"
#include "foundation/Format.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "platformlink/U_KelFactMetier.h"
#include "vat/InformationsTVA.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

class TSaisieKELFact : public TDossierGenerateur {
protected:
  TSaisieKELFact() {
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"N\", 20, \"445660\", "
        "\"445710\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"606000\", \"Fournitures\", "
        "\"G\", \"N\", FALSE)");
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL(), Compta().TableTVA()});
  }

  static TKELTable& JournalEnCours(const std::string& Code) {
    TKELTable& j = *Compta().TableJOURNAL();
    EXPECT_TRUE(j.Locate("JNL_CODE", {Variant(Code)}, {}));
    return j;
  }

  // A purchase on HA with its supplier line of TTC on 15/03/2024.
  struct TAchat {
    std::unique_ptr<TGenererEcriture> Gen;
    std::unique_ptr<TReglesSaisieKELFact> Regles;
  };
  TAchat Achat(double TTC, const std::string& Jnl = "HA", bool Avoir = false) {
    TAchat a{Generateur(), nullptr};
    a.Gen->SetMethodeErreurEcriture([this](TErreurEcriture& e) {
      Refus.push_back(e);
      if (ErreurAccepteeKELFact(e)) e = eeOk;
    });
    a.Regles = std::make_unique<TReglesSaisieKELFact>(*a.Gen, JournalEnCours(Jnl), *Compta().TableCOMPTE());
    a.Regles->Avoir = Avoir;
    EXPECT_TRUE(a.Regles->CreerLigneTiers(2024, 3, 15, "P1", "", "Facture", Jnl == "HA" ? "F001" : "C001", Euros(TTC),
                                          0, 'R'));
    return a;
  }

  // A row on 607000 at code N, applied from the VAT column.
  static TLigneGrilleKELFact LigneTVA(TAchat& A) {
    TLigneGrilleKELFact r;
    r.CPT_CODE = "607000";
    r.TVA_CODE = "N";
    r.LE_LIB = "Facture";
    TLigneGrilleKELFact cliche = r;
    cliche.TVA_CODE.clear();
    A.Regles->ModifierEcriture(r, cliche, TColonneKELFact::ckCodeTVA, true);
    return r;
  }

  struct TVue {
    std::string Compte;
    Currency Debit, Credit;
    bool operator==(const TVue&) const = default;
  };
  friend void PrintTo(const TVue& v, std::ostream* o) {
    *o << v.Compte << " " << v.Debit.EnDouble() << "/" << v.Credit.EnDouble();
  }
  static std::vector<TVue> Lignes(const IGenererEcriture& G) {
    std::vector<TVue> v;
    for (int32_t i = 0; i < G.GetNbLignes(); ++i)
      v.push_back({G.LLignes(i).CPT_CODE, G.LLignes(i).LE_DEB_ORG, G.LLignes(i).LE_CRE_ORG});
    return v;
  }
  static TVue L(const char* Compte, double Debit, double Credit) { return {Compte, Euros(Debit), Euros(Credit)}; }
};

TEST_F(TSaisieKELFact, BaseEtTVADepuisLeSoldeEtLeMontantTVA) {
  TAchat a = Achat(120);
  TLigneGrilleKELFact r = LigneTVA(a);
  EXPECT_EQ(Lignes(*a.Gen), (std::vector<TVue>{L("F001", 0, 120), L("607000", 100, 0), L("445660", 20, 0)}));
  EXPECT_EQ(a.Gen->GetSolde(), Currency());
  EXPECT_EQ(r.MT_TVA, Euros(20));
  // The rows read back from the lines: one row, its VAT amount from the line after it.
  const std::vector<TLigneGrilleKELFact> grille = a.Regles->RemplirGrille();
  ASSERT_EQ(grille.size(), 1u);
  EXPECT_EQ(grille[0].CPT_LIB, "Achats");
  EXPECT_EQ(grille[0].LE_DEB_ORG, Euros(100));
  EXPECT_EQ(grille[0].MT_TVA, Euros(20));
  EXPECT_EQ(grille[0].LE_CODE, r.LE_CODE);

  // A typed VAT amount: the base follows unless "Forcer montant" is down.
  for (const bool forcer : {false, true}) {
    TAchat b = Achat(120);
    TLigneGrilleKELFact s = LigneTVA(b);
    b.Regles->ForcerMontant = forcer;
    const TLigneGrilleKELFact cliche = s;
    s.MT_TVA = Euros(30);
    b.Regles->ModifierEcriture(s, cliche, TColonneKELFact::ckMontantTVA, true);
    EXPECT_EQ(Lignes(*b.Gen), (std::vector<TVue>{L("F001", 0, 120), L("607000", forcer ? 100 : 150, 0),
                                                 L("445660", 30, 0)}))
        << forcer;
  }

  // A VAT amount set to 0 in its column empties the row and both its lines go.
  const TLigneGrilleKELFact cliche = r;
  r.MT_TVA = Currency();
  EXPECT_TRUE(a.Regles->ModifierEcriture(r, cliche, TColonneKELFact::ckMontantTVA, true));
  EXPECT_EQ(Lignes(*a.Gen), (std::vector<TVue>{L("F001", 0, 120)}));
  EXPECT_EQ(r.LE_CODE, -1);
  EXPECT_EQ(r.LE_DEB_ORG + r.LE_CRE_ORG, Currency());
}

TEST_F(TSaisieKELFact, BaseModifieeRecalculeSaTVAEtUnSeulCote) {
  TAchat a = Achat(120);
  TLigneGrilleKELFact r = LigneTVA(a);
  TLigneGrilleKELFact cliche = r;
  r.LE_DEB_ORG = Euros(50);
  r.LE_CRE_ORG = Euros(7);  // both sides typed: the debit being edited is kept
  a.Regles->ModifierEcriture(r, cliche, TColonneKELFact::ckDebit, true);
  EXPECT_EQ(Lignes(*a.Gen), (std::vector<TVue>{L("F001", 0, 120), L("607000", 50, 0), L("445660", 10, 0)}));
  EXPECT_EQ(r.MT_TVA, Euros(10));
  // "Forcer montant" down: the VAT line is left as it is.
  a.Regles->ForcerMontant = true;
  cliche = r;
  r.LE_DEB_ORG = Euros(80);
  a.Regles->ModifierEcriture(r, cliche, TColonneKELFact::ckDebit, true);
  EXPECT_EQ(Lignes(*a.Gen), (std::vector<TVue>{L("F001", 0, 120), L("607000", 80, 0), L("445660", 10, 0)}));
}

TEST_F(TSaisieKELFact, CompteIntracommunautaireSansLigneDeTVA) {
  Sql("UPDATE COMPTE SET CPT_INTRA_COMM = TRUE WHERE CPT_CODE = \"607000\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  TAchat a = Achat(120);
  const TLigneGrilleKELFact r = LigneTVA(a);
  EXPECT_EQ(Lignes(*a.Gen), (std::vector<TVue>{L("F001", 0, 120), L("607000", 120, 0)}));
  EXPECT_EQ(r.MT_TVA, Currency());
}

TEST_F(TSaisieKELFact, NouveauTTCReventileUneSeuleBase) {
  TAchat a = Achat(120);
  LigneTVA(a);
  TLigneEcriture tiers = a.Gen->LLignes(0);
  tiers.LE_CRE_ORG = Euros(240);
  ASSERT_EQ(a.Gen->ModifierEnregLigne(0, tiers), eeOk);
  EXPECT_FALSE(a.Regles->RecalculerVentilationHT([] { return false; }));
  EXPECT_EQ(a.Gen->LLignes(1).LE_DEB_ORG, Euros(100));
  int questions = 0;
  EXPECT_TRUE(a.Regles->RecalculerVentilationHT([&] { return ++questions, true; }));
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(Lignes(*a.Gen), (std::vector<TVue>{L("F001", 0, 240), L("607000", 200, 0), L("445660", 40, 0)}));

  // Two base lines: no question, the entry stays unbalanced.
  TLigneGrilleKELFact r;
  r.CPT_CODE = "606000";
  r.LE_DEB_ORG = Euros(10);
  a.Regles->ModifierEcriture(r, TLigneGrilleKELFact{}, TColonneKELFact::ckDebit, false);
  tiers = a.Gen->LLignes(0);
  tiers.LE_CRE_ORG = Euros(300);
  ASSERT_EQ(a.Gen->ModifierEnregLigne(0, tiers), eeOk);
  EXPECT_FALSE(a.Regles->RecalculerVentilationHT([&] { return ++questions, true; }));
  EXPECT_EQ(questions, 1);
  EXPECT_NE(a.Gen->GetSolde(), Currency());
}

TEST_F(TSaisieKELFact, CoteDuTiersEtErreursAcceptees) {
  struct {
    const char* Jnl;
    bool Avoir;
    double Debit, Credit;
  } const cas[] = {{"HA", false, 0, 120}, {"HA", true, 120, 0}, {"VT", false, 120, 0}, {"VT", true, 0, 120}};
  for (const auto& c : cas) {
    TAchat a = Achat(120, c.Jnl, c.Avoir);
    ASSERT_EQ(a.Gen->GetNbLignes(), 1) << c.Jnl << c.Avoir;
    EXPECT_EQ(a.Gen->LLignes(0).LE_DEB_ORG, Euros(c.Debit)) << c.Jnl << c.Avoir;
    EXPECT_EQ(a.Gen->LLignes(0).LE_CRE_ORG, Euros(c.Credit)) << c.Jnl << c.Avoir;
    // Line 0 is made once; a second call adds nothing.
    EXPECT_TRUE(a.Regles->CreerLigneTiers(2024, 3, 15, "P1", "", "x", "F001", Euros(5), 0, 'R'));
    EXPECT_EQ(a.Gen->GetNbLignes(), 1);
  }
  // Nothing without an account, a date or a total.
  std::unique_ptr<TGenererEcriture> g = Generateur();
  TReglesSaisieKELFact regles(*g, JournalEnCours("HA"), *Compta().TableCOMPTE());
  EXPECT_TRUE(regles.CreerLigneTiers(2024, 2, 30, "P1", "", "x", "F001", Euros(5), 0, 'R'));
  EXPECT_TRUE(regles.CreerLigneTiers(2024, 3, 1, "P1", "", "x", "", Euros(5), 0, 'R'));
  EXPECT_TRUE(regles.CreerLigneTiers(2024, 3, 1, "P1", "", "x", "F001", Currency(), 0, 'R'));
  EXPECT_LE(g->GetNbLignes(), 0);
  EXPECT_FALSE(regles.EnteteOuverte);

  for (TErreurEcriture e : {eeJnlACptC, eeJnlVCptF, eeJnlAFournCre0, eeJnlTCltCre0, eeJnlVCltDeb0, eeJnlTFournDeb0,
                            eeTVASupHT, eeSupN})
    EXPECT_TRUE(ErreurAccepteeKELFact(e)) << static_cast<int>(e);
  for (TErreurEcriture e : {eeOk, eeDebDifCre, eeSupNp1, eeInfDateDebEx, eeCptCodeNonTrouve})
    EXPECT_FALSE(ErreurAccepteeKELFact(e)) << static_cast<int>(e);
}

TEST_F(TSaisieKELFact, TVASuperieureALaBaseAccepteeDansLeCadreSeulement) {
  // The question of the standard handling, answered No.
  struct TDialogueNon : IDialogueStandard {
    std::vector<std::string> Messages;
    int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
      Messages.push_back(Message);
      return mrNo;
    }
  };
  auto dialogue = std::make_shared<TDialogueNon>();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(dialogue);
  for (const bool cadre : {true, false}) {
    auto g = std::make_unique<TGenererEcriture>();
    g->SetControles(true);
    DefinirErreursKELFact(*g, cadre);
    EXPECT_EQ(g->GetRazVisasRevCompte(), !cadre);
    ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "HA", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    ASSERT_EQ(Ligne(*g, 1, "F001", 0, 100), eeOk);
    ASSERT_EQ(Ligne(*g, 1, "607000", 40, 0), eeOk);
    ASSERT_EQ(Ligne(*g, 1, "445660", 60, 0), eeOk);
    EXPECT_EQ(g->ControlerEcriture(), cadre ? eeOk : eeTVASupHT) << cadre;
    // The check before validation: the engine's refusal stops it.
    TReglesSaisieKELFact regles(*g, JournalEnCours("HA"), *Compta().TableCOMPTE());
    regles.EnteteOuverte = true;
    EXPECT_EQ(regles.ControlerValidation(), cadre ? "" : "Impossible de valider l'écriture !");
    if (!cadre) g->Annuler();
  }
  KelMessageDlg::DefinirDialogue(nullptr);
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>(2, "TVA supérieure au hors taxe ! Etes-vous sûr ?"));
}

TEST_F(TSaisieKELFact, ZonesDEnteteSurLEcritureEnCours) {
  TAchat a = Achat(120);
  LigneTVA(a);
  // Label masks: "*" the account's label, "@P" the invoice number or, without one, the piece; cut to the zone.
  struct {
    const char* Saisi;
    const char* Facture;
    int32_t LgMax;
    const char* Attendu;
  } const libelles[] = {{"*", "", 40, "Fournisseur Un"},
                        {"Fact @P", "FA-9", 40, "Fact FA-9"},
                        {"Fact @P", "", 40, "Fact P1"},
                        {"@M achats", "", 40, "Mars 2024 achats"},
                        {"Très long libellé", "", 4, "Très"}};
  for (const auto& c : libelles)
    EXPECT_EQ(a.Regles->LibelleSaisi(c.Saisi, "F001", "P1", c.Facture, 2024, 3, c.LgMax), c.Attendu) << c.Saisi;

  // Every line still on line 0's label follows it; a line labelled otherwise keeps its own.
  TLigneEcriture autre = a.Gen->LLignes(2);
  autre.LE_LIB = "TVA à part";
  ASSERT_EQ(a.Gen->ModifierEnregLigne(2, autre), eeOk);
  EXPECT_TRUE(a.Regles->AppliquerLibelle("Nouveau"));
  EXPECT_EQ(a.Regles->LibelleF7, "Facture");
  EXPECT_EQ(a.Gen->LLignes(1).LE_LIB, "Nouveau");
  EXPECT_EQ(a.Gen->LLignes(2).LE_LIB, "TVA à part");

  EXPECT_TRUE(a.Regles->AppliquerPiece("P9"));
  EXPECT_FALSE(a.Regles->AppliquerPiece("P9"));
  EXPECT_TRUE(a.Regles->AppliquerDate(2024, 4, 2));
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(a.Gen->LLignes(i).LE_PIECE, "P9");
    EXPECT_EQ(a.Gen->LLignes(i).LE_JOUR, 2);
  }
  EXPECT_EQ(a.Gen->GetEcriture().ECR_MOIS, 4);
  EXPECT_FALSE(a.Regles->AppliquerDate(2024, 4, 2));
  EXPECT_FALSE(a.Regles->AppliquerDate(2024, 4, 31));

  // Another supplier: line 0 and the lines on its label take the new account's label.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"F002\", \"Fournisseur Deux\", "
      "\"F\", \"N\", FALSE)");
  EXPECT_TRUE(a.Regles->ModifierCompteTTC("F002", 'R'));  // found after one read again of the chart
  EXPECT_EQ(a.Gen->LLignes(0).CPT_CODE, "F002");
  EXPECT_EQ(a.Gen->LLignes(0).LE_LIB, "Fournisseur Deux");
  EXPECT_EQ(a.Gen->LLignes(1).LE_LIB, "Fournisseur Deux");
  try {
    a.Regles->ModifierCompteTTC("F999", 'R');
    ADD_FAILURE() << "compte inconnu accepté";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Le compte n'existe pas dans la table");
  }
  EXPECT_EQ(a.Gen->LLignes(0).CPT_CODE, "F002");

  // The credit note swaps the stored lines and reads back from line 0.
  EXPECT_FALSE(a.Regles->EstAvoir());
  a.Regles->InverserAvoir();
  EXPECT_TRUE(a.Regles->EstAvoir());
  EXPECT_EQ(a.Gen->LLignes(0).LE_DEB_ORG, Euros(120));
  EXPECT_EQ(a.Gen->LLignes(1).LE_CRE_ORG, Euros(100));
}

TEST_F(TSaisieKELFact, ComptesHTProposesEtCompteurs) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL, TVA_CODE) VALUES (\"606400\", "
      "\"Petit matériel\", \"G\", \"N\", FALSE, \"N\")");
  Sql("UPDATE COMPTE SET CPT_COMPTE_REF = \"606000\", CPT_HT_AUTO = TRUE WHERE CPT_CODE = \"F001\"");
  Sql("UPDATE COMPTE SET CPT_INTERDIT_SAISIE = FALSE");
  Sql("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"F001\", \"606400\", "
      "3, 1)");
  Sql("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"F001\", \"606000\", "
      "1, 2)");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  TGestionCompteurHTJet compteur;
  const auto multiHT = [](bool Actif) {
    TKELTable& parametre = *Compta().TablePARAMETRE();
    parametre.Edit();
    parametre.FieldByName("PAR_GESTION_MULTI_HT").SetAsBoolean(Actif);
    parametre.Post();
  };

  TAchat a = Achat(120);
  a.Regles->CompteurHT = &compteur;
  multiHT(false);
  EXPECT_TRUE(a.Regles->RemplirGrille().empty());
  multiHT(true);
  std::vector<TLigneGrilleKELFact> g = a.Regles->RemplirGrille();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].CPT_CODE, "606000");  // the associated account first, once
  EXPECT_EQ(g[1].CPT_CODE, "606400");
  EXPECT_EQ(g[1].TVA_CODE, "N");
  EXPECT_EQ(g[1].LE_LIB, "Facture");
  EXPECT_EQ(g[0].LE_ORDRE, 1);
  EXPECT_EQ(g[1].LE_ORDRE, 2);
  EXPECT_EQ(g[1].LE_CODE, -1);

  // A line on 606400: its row is the line's, no empty one.
  TLigneGrilleKELFact r = g[1];
  r.LE_DEB_ORG = Euros(100);
  a.Regles->ModifierEcriture(r, g[1], TColonneKELFact::ckDebit, true);
  g = a.Regles->RemplirGrille();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].CPT_CODE, "606400");
  EXPECT_EQ(g[0].MT_TVA, Euros(20));
  EXPECT_EQ(g[1].CPT_CODE, "606000");
  EXPECT_EQ(g[1].LE_ORDRE, 3);
  EXPECT_EQ(a.Regles->MontantTTCCalcule(), Euros(120));

  // Counted at validation: 606400 once more.
  a.Regles->EnregistrerCompteurHT();
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "AUTRE_COMPTE_HT", "ACH_CPT_CODE", "606400",
                                            "ACH_FREQUENCE"),
            "4");
  multiHT(false);
}

TEST_F(TSaisieKELFact, FormeDeFacture) {
  struct {
    std::vector<const char*> Comptes;
    bool Compatible;
  } const cas[] = {{{}, true},
                   {{"F001"}, true},
                   {{"F001", "607000", "445660", "607000", "445660"}, true},
                   {{"F001", "607000", "607000"}, false},
                   {{"607000", "445660"}, false},
                   {{"F001", "445660"}, false}};
  for (const auto& c : cas) {
    std::unique_ptr<TGenererEcriture> g = Generateur();
    ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    for (const char* compte : c.Comptes) ASSERT_EQ(Ligne(*g, 1, compte, 10, 0), eeOk) << compte;
    EXPECT_EQ(EcritureCompatibleKELFact(*g), c.Compatible) << c.Comptes.size();
  }
}

TEST_F(TSaisieKELFact, ValidationRefusEtDernierePeriodeDuJournal) {
  {
    std::unique_ptr<TGenererEcriture> g = Generateur();
    TReglesSaisieKELFact vide(*g, JournalEnCours("HA"), *Compta().TableCOMPTE());
    EXPECT_EQ(vide.ControlerValidation(), "Impossible de valider une écriture sans lignes !");
  }
  TAchat a = Achat(120);
  EXPECT_EQ(a.Regles->ControlerValidation(), "Impossible de valider une écriture non équilibrée !");
  LigneTVA(a);
  EXPECT_EQ(a.Regles->ControlerValidation(), "");
  // A date in the next exercise validates.
  ASSERT_TRUE(a.Regles->AppliquerDate(2025, 6, 1));
  EXPECT_EQ(a.Regles->ControlerValidation(), "");
  // After N+1 the header refuses the date and the entry keeps its own.
  EXPECT_FALSE(a.Regles->AppliquerDate(2026, 1, 1));
  EXPECT_EQ(a.Gen->GetEcriture().ECR_ANNEE, 2025);

  // The journal's last period moves forward only.
  struct {
    int32_t Annee, Mois, AnneeAttendue, MoisAttendu;
  } const cas[] = {{2024, 12, 2024, 12}, {2024, 2, 2024, 3}};
  for (const auto& c : cas) {
    TAchat b = Achat(120);
    LigneTVA(b);
    Sql(Format("UPDATE JOURNAL SET JNL_DER_ANNEE = %d, JNL_DER_MOIS = %d, JNL_DER_PIECE = \"\" WHERE JNL_CODE = "
               "\"HA\"",
               c.Annee, c.Mois));
    ASSERT_TRUE(b.Regles->Valider());
    EXPECT_FALSE(b.Regles->EnteteOuverte);
    const auto val = [](const char* champ) {
      return KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "JOURNAL", "JNL_CODE", "HA", champ);
    };
    EXPECT_EQ(val("JNL_DER_ANNEE"), std::to_string(c.AnneeAttendue));
    EXPECT_EQ(val("JNL_DER_MOIS"), std::to_string(c.MoisAttendu));
    EXPECT_EQ(val("JNL_DER_PIECE"), "P1");
    // The next invoice starts its own entry.
    const int32_t premiere = b.Gen->GetEcriture().ECR_CODE;
    ASSERT_TRUE(b.Regles->CreerLigneTiers(2024, 3, 16, "P2", "", "Suivante", "F001", Euros(60), 0, 'R'));
    EXPECT_NE(b.Gen->GetEcriture().ECR_CODE, premiere);
    EXPECT_EQ(b.Gen->GetNbLignes(), 1);
  }
}

// The assistants noting the entries they are opened on.
class TAppelORIImmobilisations : public TAppelORI {
public:
  void Immobilisations(IGenererEcriture& Gen, int32_t Ligne) override {
    Appels.push_back(std::to_string(Gen.GetNbLignes()) + " lignes, " + std::to_string(Ligne));
  }
  void Periodique(IGenererEcriture& Gen, int32_t Ligne, bool MontantNonModifiable) override {
    Appels.push_back("Periodique " + Gen.LLignes(Ligne).CPT_CODE + (MontantNonModifiable ? " fixe" : ""));
  }
  std::vector<std::string> Appels;
};

// At validation the fixed-asset assistant is opened on the whole entry, then the periodic charges assistant on each
// line whose account it follows (not the VAT line, not the supplier's), unless the dossier unlinked the year-end
// assistants; nothing periodic while the revision base is closed or without the right to the assistant.
TEST_F(TSaisieKELFact, AssistantsALaValidation) {
  auto appel = std::make_shared<TAppelORIImmobilisations>();
  DefinirAppelORI(appel);
  if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT PAR_CODE FROM PARAMETRE") == 0) Sql("INSERT INTO PARAMETRE (PAR_RAZ_LIB) VALUES (NULL)");
  const auto valider = [&](bool Delie) {
    Sql(std::string("UPDATE PARAMETRE SET PAR_LIAISON_ORI = ") + (Delie ? "TRUE" : "FALSE"));
    appel->Appels.clear();
    TAchat a = Achat(120);
    LigneTVA(a);
    a.Regles->SaisirFenetresValidation(0, nullptr);
    return appel->Appels;
  };
  const auto droits = [](bool Donnes) {
    for (const char* d : {"RGUI", "RCHP"}) {
      KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + d + "'");
      if (Donnes) KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + d + "')");
    }
    ChargerSecuritesEnMemoire();
  };
  droits(true);
  EXPECT_EQ(valider(false), std::vector<std::string>{"3 lignes, -1"});
  DataModuleBDDGuideRev().OuvrirDossier(false);
  struct TFermer {
    ~TFermer() { DataModuleBDDGuideRev().FermerDossier(); }
  } fermer;
  for (const char* c : {"607000", "706000", "F001"})
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO CHARGE_LISTE (CPT_CODE) VALUES ('%s')", c));
  EXPECT_EQ(valider(false), (std::vector<std::string>{"3 lignes, -1", "Periodique 607000"}));
  EXPECT_EQ(valider(true), std::vector<std::string>{});
  droits(false);
  EXPECT_EQ(valider(false), std::vector<std::string>{"3 lignes, -1"});
  droits(true);
  Sql("UPDATE PARAMETRE SET PAR_LIAISON_ORI = FALSE");
  DefinirAppelORI(nullptr);
}

// A recognised invoice keyed in the frame: its lines in recognition order (a missing account created), the list
// ended by a line without amount; an entry started from a document and never validated cancelled when the next one
// comes; the journal proposed by document type; the filed document linked to the entry and to its assets.
TEST_F(TSaisieKELFact, DocumentReconnu) {
  const auto ligne = [](const char* Compte, double Debit, double Credit, const char* CompteTVA = "",
                        double DebitTVA = 0, const char* Code = "") {
    TLigneEcrKELFact l;
    l.Compte = Compte;
    l.Debit = Euros(Debit);
    l.Credit = Euros(Credit);
    l.CompteTVA = CompteTVA;
    l.DebitTVA = Euros(DebitTVA);
    l.CodeTva = Code;
    return l;
  };
  std::unique_ptr<TGenererEcriture> g = Generateur();
  TReglesSaisieKELFact r(*g, JournalEnCours("HA"), *Compta().TableCOMPTE());
  const std::vector<TLigneEcrKELFact> facture = {ligne("F001", 0, 230), ligne("607000", 100, 0, "445660", 20, "N"),
                                                 ligne("606000", 50, 0, "445660", 10, "N"), ligne("604000", 50, 0),
                                                 ligne("", 0, 0)};
  // Without an open header nothing is added.
  EXPECT_FALSE(r.AjouterLignesReconnues(facture, 15, "P7", "FA7", "Dupont", false, nullptr));
  ASSERT_TRUE(r.InitialiserEcriture(2024, 3, 0));
  ASSERT_TRUE(r.AjouterLignesReconnues(facture, 15, "P7", "FA7", "Dupont", false, [](const std::string&) { return 'C'; }));
  EXPECT_EQ(Lignes(*g), (std::vector<TVue>{L("F001", 0, 230), L("607000", 100, 0), L("445660", 20, 0),
                                           L("606000", 50, 0), L("445660", 10, 0), L("604000", 50, 0)}));
  EXPECT_EQ(g->LLignes(1).TVA_CODE, "N");
  EXPECT_EQ(g->LLignes(2).TVA_CODE, "");
  EXPECT_EQ(g->LLignes(5).LE_FACTURE, "FA7");
  EXPECT_EQ(g->LLignes(4).LE_REGL, 'C');
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", "604000", "CPT_CODE"), "604000");

  // The next document: the entry never validated leaves ECRITURE; a second call finds nothing to cancel.
  const int32_t abandonnee = g->GetEcriture().ECR_CODE;
  EXPECT_TRUE(r.AnnulerEcritureAbandonnee());
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ECRITURE", "ECR_CODE", abandonnee, "ECR_CODE"), "");
  EXPECT_FALSE(r.AnnulerEcritureAbandonnee());

  // Line 0 already keyed: it is skipped; a line without amount ends the list, what follows it is not added.
  TAchat a = Achat(120);
  a.Regles->AjouterLignesReconnues({ligne("F001", 0, 120), ligne("607000", 100, 0, "445660", 20, "N"),
                                    ligne("606000", 0, 0), ligne("604000", 5, 0)},
                                   15, "P1", "", "Facture", true, nullptr);
  EXPECT_EQ(Lignes(*a.Gen), (std::vector<TVue>{L("F001", 0, 120), L("607000", 100, 0), L("445660", 20, 0)}));

  // Filed with document 77: the link on the header, the 160 assets created meanwhile in two statements.
  ASSERT_TRUE(DataModuleBDDImmo().OuvrirDossier(false));
  std::vector<std::string> immos;
  for (int i = 0; i < 160; ++i) {
    immos.push_back(Format("I%03d", i));
    Sql(Format("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_DAA_ID) VALUES (\"%s\", 0)", immos.back()), "DB_D_IMMO");
  }
  Sql("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_DAA_ID) VALUES (\"AUTRE\", 5)", "DB_D_IMMO");
  EXPECT_EQ(TReglesSaisieKELFact::LierImmobilisationsDocument(immos, 77), 2);
  EXPECT_EQ(TDossierOuvertTest::Lignes("SELECT IM_DAA_ID, COUNT(*) FROM IMMOBILISATIONS GROUP BY IM_DAA_ID ORDER BY IM_DAA_ID", "DB_D_IMMO"),
            (std::vector<std::string>{"5|1", "77|160"}));
  ASSERT_TRUE(a.Regles->LierDocument(78, {"I\"1", "I000"}));  // a quote in a number stays inside its literal
  EXPECT_EQ(a.Gen->GetEcriture().ECR_GED, "GED;78");
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_IMMO", "IMMOBILISATIONS", "IM_NUM", "I000", "IM_DAA_ID"), "78");
  ASSERT_TRUE(a.Regles->LierDocument(0, immos));  // filing gave no id: no link, the assets untouched
  EXPECT_EQ(a.Gen->GetEcriture().ECR_GED, "");
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_IMMO", "IMMOBILISATIONS", "IM_NUM", "I000", "IM_DAA_ID"), "78");
  Sql("DELETE FROM IMMOBILISATIONS", "DB_D_IMMO");
  DataModuleBDDImmo().FermerDossier();

  // The next document's journal: the purchase journal validated last for a purchase, none yet for a sale.
  ASSERT_EQ(a.Gen->GetSolde(), Currency());
  ASSERT_TRUE(a.Regles->Valider());
  EXPECT_EQ(a.Regles->JournalDocument(1), "HA");
  EXPECT_EQ(a.Regles->JournalDocument(2), "");
  EXPECT_FALSE(a.Regles->AnnulerEcritureAbandonnee());  // the entry validated stays
  EXPECT_NE(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "ECRITURE", "ECR_CODE", a.Gen->GetEcriture().ECR_CODE,
                                            "ECR_CODE"),
            "");
}

// The frame's journal list: the piece-mode purchase and sales journals, their last period after the label.
TEST_F(TSaisieKELFact, ListeDesJournaux) {
  Sql("UPDATE JOURNAL SET JNL_TYPE = \"P\", JNL_LIB = \"Libellé \" & JNL_CODE, JNL_DER_MOIS = 0, JNL_DER_ANNEE = 0");
  Sql("UPDATE JOURNAL SET JNL_DER_MOIS = 3, JNL_DER_ANNEE = 2024 WHERE JNL_CODE = \"HA\"");
  Journal("HB", 1);
  Sql("UPDATE JOURNAL SET JNL_TYPE = \"B\" WHERE JNL_CODE = \"HB\"");  // a slip journal is not listed
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  EXPECT_EQ(ListeJournauxKELFact(), (std::vector<std::pair<std::string, std::string>>{
                                        {"HA", "Libellé HA (03/2024)"}, {"VT", "Libellé VT"}}));
}

}  // namespace
}  // namespace kel
