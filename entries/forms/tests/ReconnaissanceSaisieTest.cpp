// What the entry form makes of a recognised document, on a real dossier: the module's description, the journal
// proposed for its type, the texts shown, the sides of the amounts, the VAT-free invoices and the accounts
// proposed from the third party's habits, its alternative base accounts and the dossier's history.
#include "entries/forms/ReconnaissanceSaisie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "dossier/DataModuleBDDCommun.h"
#include "entries/engine/tests/DossierGenerateurTest.h"
#include "platformlink/U_FactPaniere.h"
#include "vat/InformationsTVA.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class TReconnaissanceSaisie : public TDossierGenerateur {
protected:
  TReconnaissanceSaisie() {
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"N\", 20, \"445660\", "
        "\"445710\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"R\", 5.5, \"445660\", "
        "\"445710\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"Z\", 0, \"445660\", "
        "\"445710\")");
    for (const char* c : {"606100", "606200", "604000", "445710"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"%s\", \"Compte\", "
                 "\"G\", \"N\", FALSE)",
                 c));
    Sql("UPDATE COMPTE SET CPT_INTERDIT_SAISIE = FALSE");
    Sql("UPDATE JOURNAL SET JNL_TYPE = \"P\"");
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL(), Compta().TableTVA()});
  }
  ~TReconnaissanceSaisie() override { fs::remove_all(RepertoireROXA()); }

  // A stored entry of the journal: the third party's line, then the others.
  int32_t Ecriture(const std::string& Jnl, const std::vector<std::tuple<const char*, double, double, const char*>>& L) {
    std::unique_ptr<TGenererEcriture> g = Generateur();
    EXPECT_EQ(g->InitEcriture(2024, 3, 'E', Jnl, false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    for (const auto& [compte, debit, credit, code] : L)
      EXPECT_EQ(g->_AjouterLigne(15, "P1", "", "Libellé", Euros(debit), Euros(credit), compte, code, 1.0, 0, 'R',
                                 Currency(), "", "", "", false, Currency(), "", ""),
                eeOk);
    EXPECT_EQ(g->Valider(false), eeOk);
    return g->GetEcriture().ECR_CODE;
  }
};

// The module's description read through its folder: the type of each value, another value keeping the type
// known; without the file the comment and name are emptied. The journal proposed: the piece-mode journal of
// that nature used last.
TEST_F(TReconnaissanceSaisie, DescriptionDuDocumentEtJournalPropose) {
  Journal("VU", 2);
  Sql("UPDATE JOURNAL SET JNL_TYPE = \"P\", JNL_DER_ANNEE = 2024, JNL_DER_MOIS = 2 WHERE JNL_CODE = \"VT\"");
  Sql("UPDATE JOURNAL SET JNL_TYPE = \"P\", JNL_DER_ANNEE = 2024, JNL_DER_MOIS = 5 WHERE JNL_CODE = \"VU\"");
  Sql("UPDATE JOURNAL SET JNL_TYPE = \"E\" WHERE JNL_CODE = \"OD\"");
  const struct {
    const char* Type;
    int32_t TypeDoc;
    const char* Lib;
    const char* Journal;
  } cas[] = {{"HA", 1, "\"facture d'achat\"", "HA"},
             {" VE ", 2, "\"facture de vente\"", "VU"},
             {"OD", 4, "\"facture d' OD\"", ""},  // the miscellaneous journal is not in piece mode
             {"XX", 4, "\"facture d' OD\"", ""}};
  TInfosDocumentRoxa infos;
  fs::create_directories(RepertoireROXA());
  for (const auto& c : cas) {
    std::ofstream(RepertoireROXA() + "/INFO.INI", std::ios::binary)
        << "COMMENTAIRE=  Loyer d\xE9""cembre \r\nNOM FICHIER=loyer.pdf\r\nTYPE_DOC=" << c.Type << "\r\n";
    LireInfosDocumentRoxa(infos);
    EXPECT_EQ(infos.TypeDoc, c.TypeDoc) << c.Type;
    EXPECT_EQ(infos.LibTypeDoc, c.Lib) << c.Type;
    EXPECT_EQ(infos.Commentaire, "Loyer décembre");
    EXPECT_EQ(infos.NomFichier, "loyer.pdf");
    EXPECT_EQ(JournalPourTypeDocument(infos.TypeDoc), c.Journal) << c.Type;
  }
  fs::remove(RepertoireROXA() + "/INFO.INI");
  LireInfosDocumentRoxa(infos);
  EXPECT_EQ(infos.Commentaire, "");
  EXPECT_EQ(infos.NomFichier, "");
  EXPECT_EQ(infos.TypeDoc, 4);
}

TEST_F(TReconnaissanceSaisie, TextesEtCotesDesMontants) {
  EXPECT_EQ(QuestionNatureDocument("\"facture de vente\"", 1),
            "ATTENTION : Vous allez saisir une \"facture de vente\" sur un journal de type \"Achat\"\r\n"
            "Etes-vous sûr de vouloir continuer ?");
  EXPECT_NE(QuestionNatureDocument("\"facture d'achat\"", 5).find("type \"OD de situation\"\r\n"), std::string::npos);
  EXPECT_EQ(ErreurReconnaissance("0", ""), "Date et Pièce non reconnues");
  EXPECT_EQ(ErreurReconnaissance("12/03/2024", ""), "Pièce non reconnue");
  EXPECT_EQ(ErreurReconnaissance("0", "F-1"), "Date non reconnue");
  EXPECT_EQ(ErreurReconnaissance("12/03/2024", "F-1"), "");
  // A supplier's credit note: the supplier in debit, base and VAT in credit; the customer's invoice the other way.
  const struct {
    int32_t Nature;
    bool Avoir;
    bool Total, Base, TVA;  // on the debit
  } cas[] = {{1, false, false, true, true}, {1, true, true, false, false}, {2, false, true, false, false},
             {2, true, false, true, true}, {4, false, true, false, false}};
  for (const auto& c : cas) {
    EXPECT_EQ(MontantReconnuAuDebit(0, c.Nature, c.Avoir), c.Total) << c.Nature << c.Avoir;
    EXPECT_EQ(MontantReconnuAuDebit(1, c.Nature, c.Avoir), c.Base) << c.Nature << c.Avoir;
    EXPECT_EQ(MontantReconnuAuDebit(2, c.Nature, c.Avoir), c.TVA) << c.Nature << c.Avoir;
  }
}

TEST_F(TReconnaissanceSaisie, FactureSansTVA) {
  Sql("UPDATE COMPTE SET CPT_COMPTE_REF = \"607000\" WHERE CPT_CODE = \"F001\"");
  const struct {
    const char* Nom;
    const char* Sql;
    bool SansTVA;
  } cas[] = {{"référence à 20 %", "UPDATE COMPTE SET TVA_CODE = \"N\" WHERE CPT_CODE = \"607000\"", false},
             {"référence à 0 %", "UPDATE COMPTE SET TVA_CODE = \"Z\" WHERE CPT_CODE = \"607000\"", true},
             {"référence fermée", "UPDATE COMPTE SET CPT_INTERDIT_SAISIE = TRUE WHERE CPT_CODE = \"607000\"", false},
             {"référence intracommunautaire",
              "UPDATE COMPTE SET CPT_INTERDIT_SAISIE = FALSE, CPT_INTRA_COMM = TRUE, TVA_CODE = \"N\" WHERE CPT_CODE = "
              "\"607000\"",
              true},
             {"sans référence", "UPDATE COMPTE SET CPT_INTRA_COMM = FALSE, CPT_COMPTE_REF = \"\"", false},
             {"tiers intracommunautaire", "UPDATE COMPTE SET CPT_INTRA_COMM = TRUE WHERE CPT_CODE = \"F001\"", true}};
  for (const auto& c : cas) {
    Sql(c.Sql);
    EXPECT_EQ(FactureSansTVA("F001", "15/03/2024"), c.SansTVA) << c.Nom;
  }
  EXPECT_FALSE(FactureSansTVA("", "0"));  // no third party line yet
  // A dossier not liable to VAT: never any.
  std::string& regime = DataModuleBDDCommun().EnregDossier().DOS_REG;
  const std::string avant = regime;
  regime = "NI ";
  EXPECT_TRUE(FactureSansTVA("", "0"));
  regime = avant;
}

// The third party's habits: its second newest entry on the journal gives the base and VAT accounts.
TEST_F(TReconnaissanceSaisie, ContrepartiesHabituelles) {
  EXPECT_EQ(AvantDerniereEcritureTiers("HA", "F001"), -1);
  const int32_t ancienne = Ecriture("HA", {{"F001", 0, 120, ""}, {"606100", 100, 0, "N"}, {"445660", 20, 0, ""}});
  EXPECT_EQ(AvantDerniereEcritureTiers("HA", "F001"), -1);  // one entry only
  Ecriture("HA", {{"F001", 0, 60, ""}, {"607000", 50, 0, "N"}, {"445660", 10, 0, ""}});
  Ecriture("OD", {{"F001", 60, 0, ""}, {"512000", 0, 60, ""}});  // another journal
  const int32_t avantDerniere = AvantDerniereEcritureTiers("HA", "F001");
  EXPECT_EQ(avantDerniere, ancienne);
  EXPECT_EQ(CompteContrepartieHabituel(avantDerniere, 1, "F001"), "606100");
  EXPECT_EQ(CompteContrepartieHabituel(avantDerniere, 2, "F001"), "445660");
  EXPECT_EQ(CompteContrepartieHabituel(avantDerniere, 3, "F001"), "");
  EXPECT_EQ(CompteContrepartieHabituel(-1, 1, "F001"), "");
  // A customer looks for class 7 and collected VAT.
  const int32_t vente = Ecriture("VT", {{"C001", 120, 0, ""}, {"606100", 0, 1, ""}, {"706000", 0, 99, "N"},
                                        {"445710", 0, 20, ""}});
  EXPECT_EQ(CompteContrepartieHabituel(vente, 1, "C001"), "706000");
  EXPECT_EQ(CompteContrepartieHabituel(vente, 2, "C001"), "445710");
}

// The base account proposed, choice by choice, each taken away in turn.
TEST_F(TReconnaissanceSaisie, CompteHTPropose) {
  Sql("UPDATE COMPTE SET CPT_COMPTE_REF = \"607000\" WHERE CPT_CODE = \"F001\"");
  Sql("UPDATE COMPTE SET TVA_CODE = \"N\" WHERE CPT_CODE IN (\"607000\", \"604000\", \"706000\")");
  Sql("UPDATE COMPTE SET TVA_CODE = \"R\" WHERE CPT_CODE = \"606200\"");
  Sql("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"F001\", \"606200\", 3, 1)");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  TKELTable& parametre = *Compta().TablePARAMETRE();
  const auto multiHT = [&parametre](bool Actif) {
    parametre.Edit();
    parametre.FieldByName("PAR_GESTION_MULTI_HT").SetAsBoolean(Actif);
    parametre.Post();
  };
  TGestionCompteurHTJet compteur;
  const Currency vingt = Euros(20), reduit = Euros(5.5);
  // 2. A rate the reference account does not carry: the counted alternative account carrying it, uncounted.
  multiHT(true);
  EXPECT_EQ(ProposerCompteHT("15/03/2024", reduit, true, "F001", &compteur), "606200");
  // 1. The reference account at its rate, counted once more now that the counters follow the third party.
  EXPECT_EQ(ProposerCompteHT("15/03/2024", vingt, true, "F001", &compteur), "607000");
  compteur.Enregistrer();
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "AUTRE_COMPTE_HT", "ACH_CPT_CODE", "607000",
                                            "ACH_FREQUENCE"),
            "1");
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "AUTRE_COMPTE_HT", "ACH_CPT_CODE", "606200",
                                            "ACH_FREQUENCE"),
            "3");
  multiHT(false);
  // 3. Without counters: the account of the class most used with the rate's codes (before the first carrying one).
  EXPECT_EQ(ProposerCompteHT("15/03/2024", reduit, true, "F001", nullptr), "606200");  // no history yet: choice 4
  Ecriture("HA", {{"F001", 0, 21.1, ""}, {"606100", 10, 0, "R"}, {"606100", 10, 0, "R"}, {"604000", 1.1, 0, "R"}});
  EXPECT_EQ(ProposerCompteHT("15/03/2024", reduit, true, "F001", nullptr), "606100");
  // 4. No history at that rate: the first account of the class carrying one of its codes; a sale takes class 7.
  Sql("UPDATE COMPTE SET CPT_COMPTE_REF = \"\"");
  EXPECT_EQ(ProposerCompteHT("15/03/2024", vingt, true, "F001", nullptr), "604000");
  EXPECT_EQ(ProposerCompteHT("0", vingt, false, "C001", nullptr), "706000");
  // A rate no code has: nothing.
  EXPECT_EQ(ProposerCompteHT("15/03/2024", Euros(7), true, "F001", nullptr), "");
}

// The date proposed for a document, choice by choice; a document of an earlier exercise moved into this one.
TEST_F(TReconnaissanceSaisie, DateProposee) {
  const auto texte = [](TDateTime d) { return FormatDateTime("dd/mm/yyyy", d); };
  Sql("UPDATE JOURNAL SET JNL_DER_ANNEE = 2024, JNL_DER_MOIS = 4 WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  EXPECT_EQ(texte(DateDocumentProposee("HA", "15/03/2024", 0, 0)), "15/03/2024");
  EXPECT_EQ(texte(DateDocumentProposee("HA", "15/06/2025", 0, 0)), "15/06/2025");  // the next exercise
  EXPECT_EQ(texte(DateDocumentProposee("HA", "15/03/1990", 5, 2024)), "01/05/2024");  // the combos changed
  EXPECT_EQ(texte(DateDocumentProposee("HA", "0", 0, 0)), "01/04/2024");              // the journal's last period
  Sql("UPDATE JOURNAL SET JNL_DER_ANNEE = 0, JNL_DER_MOIS = 0 WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  // Today is taken only inside the exercise or the next one; otherwise the start of the exercise.
  const TDateTime aujourdhui = std::floor(Now());
  const TErreurEcriture e = ControlerDateEcritureTexte(texte(aujourdhui), "HA");
  EXPECT_EQ(texte(DateDocumentProposee("HA", "0", 0, 0)),
            texte(e == eeOk || e == eeSupN ? aujourdhui : DebutExercice()));

  Sql("UPDATE JOURNAL SET JNL_DER_ANNEE = 2024 WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  ASSERT_LE(DebutExercice(), EncodeDate(2024, 3, 15));
  EXPECT_EQ(texte(DateDansExercice(EncodeDate(2023, 3, 15), "HA")), "15/03/2024");
  EXPECT_EQ(texte(DateDansExercice(EncodeDate(2024, 3, 15), "HA")), "15/03/2024");
  Sql("UPDATE JOURNAL SET JNL_DER_ANNEE = 2023 WHERE JNL_CODE = \"HA\"");
  EXPECT_EQ(texte(DateDansExercice(EncodeDate(2020, 2, 29), "HA")), "28/02/2023");
}

}  // namespace
}  // namespace kel
