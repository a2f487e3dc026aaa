// The side records of an entry in the direct generator, on a real dossier: queued statements written by their
// Valider... operation (and on the web copy only when it is connected, through a test double), VAT splits,
// lettering, the e-invoicing status, the analytic flag of the accounts, the revision marks, and the refusals
// of the copy back into the web dossier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/DataModuleBDDCompta.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/tests/DossierGenerateurTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

class TAnnexesEcriture : public TDossierGenerateur {
protected:
  ~TAnnexesEcriture() override { DefinirCopieWebListes({}); }

  // A web copy double: connected or not, every statement recorded, each query answered by Reponse.
  void CopieWeb(bool Connectee, std::vector<int32_t> Reponse = {}) {
    TCopieWebListes web;
    web.Connecte = [Connectee] { return Connectee; };
    web.Executer = [this](const std::string& r) { Web.push_back(r); };
    web.LireCodes = [this, Reponse](const std::string& r) {
      Web.push_back(r);
      return Reponse;
    };
    DefinirCopieWebListes(web);
  }

  std::vector<std::string> Web;
};

TEST_F(TAnnexesEcriture, LesFilesSontEcritesParLeurValider) {
  auto g = Generateur();
  const int32_t code = Achat(*g, 2024, 3, 15);
  const int32_t ligne = g->LLignes(0).LE_CODE;
  CopieWeb(false);
  g->AjouterUrlEcriture("http://a/\"b\"", code, true);
  g->AjouterUrlLigneEcriture("http://l", ligne, true);
  g->AjouterNoteEcriture("Note d'écriture", code);
  g->AjouterNoteLigneEcriture("Note de ligne", ligne);
  g->AjouterGEDEcriture("GED1", code, false);
  g->AjouterGEDLigneEcriture("GED2", ligne, false);
  g->AjouterInfosEcriture(code, 17, 2024, 4, 1, 2024, 3, 20, 2024, 4, 2, "VAL", "SAI", "ORG");
  // Nothing before the Valider... operations.
  EXPECT_EQ(Lignes(Format("SELECT ECR_URL, ECR_NOTE FROM ECRITURE WHERE ECR_CODE = %d", code)),
            std::vector<std::string>{"|"});

  g->ValiderUrls();
  g->ValiderNotes();
  g->ValiderLiensGED();
  g->ValiderInfosEcriture();
  EXPECT_EQ(Lignes(Format("SELECT ECR_URL, ECR_NOTE, ECR_GED, ECR_NUM_FEC, ECR_COL_VAL, ECR_COL_SAI, ECR_COL_ORG, "
                          "ECR_DATE_VAL, ECR_DATE_SAI, ECR_DATE_ORG FROM ECRITURE WHERE ECR_CODE = %d",
                          code)),
            std::vector<std::string>{"http://a/\"b\"|Note d'écriture|GED1|17|VAL|SAI|ORG|01/04/2024|20/03/2024|02/04/2024"});
  EXPECT_EQ(Lignes(Format("SELECT LE_URL, LE_NOTE, LE_GED FROM LIGNE_ECRITURE WHERE LE_CODE = %d", ligne)),
            std::vector<std::string>{"http://l|Note de ligne|GED2"});
  // The web copy is not connected: its statements wait.
  EXPECT_TRUE(Web.empty());

  // Connected: the queued web statements go there, on the rows holding the local codes.
  g->AjouterUrlEcriture("http://w", code, true);
  CopieWeb(true);
  g->ValiderUrls();
  EXPECT_EQ(Web, (std::vector<std::string>{
                     Format("UPDATE ECRITURE SET ECR_URL = \"http://a/\"\"b\"\"\" WHERE (ECR_CODE_MDB = %d)", code),
                     Format("UPDATE LIGNE_ECRITURE SET LE_URL = \"http://l\" WHERE (LE_CODE_MDB = %d)", ligne),
                     Format("UPDATE ECRITURE SET ECR_URL = \"http://w\" WHERE (ECR_CODE_MDB = %d)", code)}));
}

TEST_F(TAnnexesEcriture, RepartitionsTVA) {
  auto g = Generateur();
  Achat(*g, 2024, 3, 15);
  const int32_t tva = g->LLignes(1).LE_CODE;
  Sql(Format("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LE_CODE, LTE_OP, LTE_MT) VALUES (%d, \"X\", 1)", tva));
  g->AjouterRepartTVA(1, TTypeTVAEncaissDecaiss::tedEncaissement, "E", "T20", Euros(20), EncodeDate(2024, 3, 1), "");
  g->AjouterRepartTVA(2, TTypeTVAEncaissDecaiss::tedDecaissement, "D", "T20", Euros(120), 0, "IC");
  // The stored splits of the line go first, then every queued one is written.
  g->ValiderRepartTVA(tva, TTypeTVAEncaissDecaiss::tedEncaissement);
  EXPECT_EQ(Lignes("SELECT LE_CODE, LTE_OP, TVA_CODE, LTE_MT, LTE_DATE_TAUX FROM LIGNE_TVA_ENCAISSEMENT"),
            std::vector<std::string>{Format("%d|E|T20|20|01/03/2024", tva)});
  EXPECT_EQ(Lignes("SELECT LE_CODE, LTD_OP, LTD_MT, LTD_OP_IC FROM LIGNE_TVA_DECAISSEMENT"),
            std::vector<std::string>{Format("%d|D|120|IC", g->LLignes(2).LE_CODE)});

  // Without a line code nothing is deleted.
  g->AjouterRepartTVA(1, TTypeTVAEncaissDecaiss::tedEncaissement, "F", "T10", Euros(5), 0, "");
  g->ValiderRepartTVA(-1, TTypeTVAEncaissDecaiss::tedEncaissement);
  EXPECT_EQ(CompterLignes("SELECT LE_CODE FROM LIGNE_TVA_ENCAISSEMENT"), 2);
}

TEST_F(TAnnexesEcriture, LettrageEtStatutPA) {
  auto g = Generateur();
  const int32_t code = Achat(*g, 2024, 3, 15);
  const int32_t f1 = g->LLignes(2).LE_CODE;
  const std::string lettre = g->AjouterLettrage("F001", {{f1, EncodeDate(2024, 3, 20)}}, "", false);
  EXPECT_EQ(lettre, "A");
  EXPECT_EQ(Lignes(Format("SELECT LE_LET, LE_DATE_LET FROM LIGNE_ECRITURE WHERE LE_CODE = %d", f1)),
            std::vector<std::string>{"A|20/03/2024"});
  g->ModifierEnregLigneCache(2, [&] {
    TLigneEcriture l = g->LLignes(2);
    l.LE_LET = "A";
    return l;
  }());
  g->SupprimerLettrage("F001", "A");
  EXPECT_TRUE(g->LLignes(2).LE_LET.empty());
  EXPECT_EQ(CompterLignes("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_LET = \"A\""), 0);

  // The platform status: created, then replaced only by a newer one, which never takes the status back.
  TLigneStatutPA statut;
  statut.SP_DOC_PIC = "PIC1";
  statut.SP_DAA_ID = 7;
  statut.SP_DATE = EncodeDate(2024, 3, 10);
  statut.SP_STATUT = 1;
  g->AjouterStatutPA(statut);
  statut.SP_DATE = EncodeDate(2024, 3, 12);
  statut.SP_STATUT = 2;
  g->AjouterStatutPA(statut);
  statut.SP_DATE = EncodeDate(2024, 3, 11);
  statut.SP_STATUT = 3;
  g->AjouterStatutPA(statut);
  EXPECT_EQ(Lignes("SELECT ECR_CODE, SP_DAA_ID, SP_STATUT, SP_DATE FROM STATUT_PA WHERE SP_DOC_PIC = \"PIC1\""),
            std::vector<std::string>{Format("%d|7|2|12/03/2024", code)});
  statut.SP_DATE = EncodeDate(2024, 3, 14) + 0.5;
  statut.SP_STATUT = 1;
  statut.SP_DAA_ID = 0;
  g->AjouterStatutPA(statut);
  EXPECT_EQ(Lignes("SELECT ECR_CODE, SP_DAA_ID, SP_STATUT, SP_DATE FROM STATUT_PA WHERE SP_DOC_PIC = \"PIC1\""),
            std::vector<std::string>{Format("%d|7|2|14/03/2024 12:00:00", code)});
  // A status without its platform id is no status.
  statut.SP_DOC_PIC.clear();
  g->AjouterStatutPA(statut);
  EXPECT_EQ(CompterLignes("SELECT SP_DOC_PIC FROM STATUT_PA"), 1);
}

TEST_F(TAnnexesEcriture, ParametrageAnalytiqueDesComptes) {
  Sql("UPDATE COMPTE SET CPT_ANA = \"N\"");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  auto g = Generateur();
  Achat(*g, 2024, 3, 15);
  g->AjouterAnalytique(0, "S1", "", "", "", Euros(100), Currency(), false, Currency(), Currency());
  g->AjouterAnalytique(2, "S1", "", "", "", Currency(), Euros(120), false, Currency(), Currency());
  g->MAJParametrageAnalytique();
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_ANA = \"O\" ORDER BY CPT_CODE"),
            (std::vector<std::string>{"607000", "F001"}));
  // A supplier account took splits: the balance-sheet and third-party classes become analytic.
  EXPECT_TRUE(DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_ANA12345").AsBoolean());
}

// The pivot amounts of a split: converted at its line's rate in a foreign-currency entry, whether the line is the
// one just stored or an earlier one; the amount itself in the dossier's currency.
TEST_F(TAnnexesEcriture, PivotDesRepartitionsSelonLaMonnaieDeLEcriture) {
  auto g = Generateur();
  const auto ligne = [&](const std::string& Compte, double Debit, double Credit, double Taux) {
    return g->_AjouterLigne(15, "P1", "", "Libellé", Euros(Debit), Euros(Credit), Compte, "", Taux, 0, 'R',
                            Currency(), "", "", "", false, Currency(), "", "");
  };
  ASSERT_EQ(g->InitEcriture(2024, 3, 'D', "HA", false, "DEV", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(ligne("607000", 100, 0, 1.5), eeOk);
  ASSERT_EQ(ligne("F001", 0, 100, 1.5), eeOk);
  EXPECT_EQ(g->Valider(false), eeOk);
  g->AjouterAnalytique(1, "S2", "", "", "", Currency(), Euros(100), false, Currency(), Currency());
  g->AjouterAnalytique(0, "S1", "", "", "", Euros(40), Currency(), false, Currency(), Currency());
  ASSERT_EQ(g->InitEcriture(2024, 3, 'E', "HA", false, "EUR", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(ligne("607000", 100, 0, 1.5), eeOk);
  ASSERT_EQ(ligne("F001", 0, 100, 1), eeOk);
  EXPECT_EQ(g->Valider(false), eeOk);
  g->AjouterAnalytique(1, "S4", "", "", "", Currency(), Euros(100), false, Currency(), Currency());
  g->AjouterAnalytique(0, "S3", "", "", "", Euros(40), Currency(), false, Currency(), Currency());
  EXPECT_EQ(Lignes("SELECT ANA_N1, ANA_DEB_ORG, ANA_DEB_PIV, ANA_CRE_ORG, ANA_CRE_PIV FROM ANALYTIQUE ORDER BY ANA_N1"),
            (std::vector<std::string>{"S1|40|60||", "S2|||100|150", "S3|40|40||", "S4|||100|100"}));
}

TEST_F(TAnnexesEcriture, MarquesDeRevisionDesComptesDeLEcriture) {
  auto g = Generateur();
  Achat(*g, 2024, 3, 15);
  // No mark: nothing changes.
  const std::vector<std::string> avant = Lignes("SELECT CPT_CODE, BAL_REV, COL_CODE_SUP FROM BALANCE ORDER BY CPT_CODE");
  g->MajVisasRevCompte();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, BAL_REV, COL_CODE_SUP FROM BALANCE ORDER BY CPT_CODE"), avant);

  Sql("UPDATE BALANCE SET BAL_REV = \"O\", COL_CODE_REV = \"REV\", COL_CODE_SUP = \"SUP\" WHERE CPT_CODE = \"607000\"");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableBALANCEBrute()});
  g->MajVisasRevCompte();
  EXPECT_EQ(Lignes("SELECT BAL_REV, COL_CODE_REV, COL_CODE_SUP FROM BALANCE WHERE CPT_CODE = \"607000\""),
            std::vector<std::string>{"N||"});

  Sql("DELETE FROM BALANCE WHERE CPT_CODE = \"F001\"");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableBALANCEBrute()});
  EXPECT_EQ(MessageEGestion([&] { g->MajVisasRevCompte(); }), "Compte \"F001\" non trouvé !");
}

TEST_F(TAnnexesEcriture, CopieDansLeDossierWebRefusee) {
  auto g = Generateur();
  const int32_t code = Achat(*g, 2024, 3, 15);
  EXPECT_EQ(MessageEGestion([&] { g->CopierDansIVolta(); }),
            "Copie d'écriture impossible. Pas de connexion au dossier i-Praxova ou Dossier publié avec une date "
            "arrêtée (mode photo) !");
  // Already in the web dossier (every query of the double answers a code): refused before any write.
  CopieWeb(true, {42});
  auto h = Generateur();
  h->ChargerEcriture(code, false);
  // A web dossier in publication mode takes no copy, as the message says.
  const auto publication = [](int32_t Mode) {
    TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
    parametre.Edit();
    parametre.FieldByName("PAR_MODE_PUBLICATION_IVOLTE").SetAsInteger(Mode);
    parametre.Post();
  };
  publication(1);
  EXPECT_EQ(MessageEGestion([&] { h->CopierDansIVolta(); }),
            "Copie d'écriture impossible. Pas de connexion au dossier i-Praxova ou Dossier publié avec une date "
            "arrêtée (mode photo) !");
  publication(0);
  Web.clear();
  EXPECT_EQ(MessageEGestion([&] { h->CopierDansIVolta(); }),
            "Copie d'écriture impossible. Ecriture déjà présente dans IVolta !");
  for (const std::string& r : Web) EXPECT_EQ(r.rfind("SELECT", 0), 0u) << r;
  EXPECT_EQ(CompterLignes("SELECT TA_CODE FROM TACHE"), 0);
  TGenererEcriture vide;
  EXPECT_EQ(MessageEGestion([&] { vide.CopierDansIVolta(); }), "Copie d'écriture impossible. Ecriture non chargée !");
}

// The copy back of a foreign-currency entry: each web line keeps its amounts in the currency and gets the
// pivot ones converted at its rate, as the dossier's rows have them.
TEST_F(TAnnexesEcriture, CopieDansLeDossierWebDUneEcritureEnDevise) {
  auto g = Generateur();
  const auto ligne = [&](const std::string& Compte, double Debit, double Credit) {
    return g->_AjouterLigne(15, "P1", "", "Libellé", Euros(Debit), Euros(Credit), Compte, "", 1.5, 0, 'R',
                            Currency(), "", "", "", false, Currency(), "", "");
  };
  ASSERT_EQ(g->InitEcriture(2024, 3, 'D', "HA", false, "DEV", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(ligne("607000", 100, 0), eeOk);
  ASSERT_EQ(ligne("F001", 0, 100), eeOk);
  ASSERT_EQ(g->Valider(false), eeOk);
  const int32_t code = g->GetEcriture().ECR_CODE;
  ASSERT_EQ(Lignes(Format("SELECT LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE "
                          "ECR_CODE = %d ORDER BY LE_ORDRE",
                          code)),
            (std::vector<std::string>{"100|0|150|0", "0|100|0|150"}));
  // A web dossier without the entry, with its journal and accounts.
  TCopieWebListes web;
  web.Connecte = [] { return true; };
  web.Executer = [this](const std::string& r) { Web.push_back(r); };
  web.LireCodes = [](const std::string& r) {
    if (r.find("ECR_CODE_MDB") != std::string::npos) return std::vector<int32_t>{};
    return std::vector<int32_t>{r.find("LAST_INSERT_ID") != std::string::npos ? 77 : 1};
  };
  DefinirCopieWebListes(web);
  auto h = Generateur();
  h->ChargerEcriture(code, false);
  h->CopierDansIVolta();
  std::vector<std::string> montants;
  for (const std::string& r : Web) {
    if (r.rfind("INSERT INTO LIGNE_ECRITURE", 0) != 0) continue;
    // The values of LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV and LE_CRE_PIV, the 8th to 11th columns.
    std::vector<std::string> valeurs;
    std::string valeur;
    for (char c : r.substr(r.find("VALUES (") + 8)) {
      if (c == ',') {
        valeurs.push_back(Trim(valeur));
        valeur.clear();
      } else {
        valeur += c;
      }
    }
    ASSERT_GE(valeurs.size(), 11u) << r;
    montants.push_back(valeurs[7] + "|" + valeurs[8] + "|" + valeurs[9] + "|" + valeurs[10]);
  }
  EXPECT_EQ(montants, (std::vector<std::string>{"100|0|150|0", "0|100|0|150"}));
}

}  // namespace
}  // namespace kel
