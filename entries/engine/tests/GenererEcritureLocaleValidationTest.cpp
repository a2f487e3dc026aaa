// The synchronised generator from the start of an entry to its rows on the dossier: entries started, built
// with the generator's own line store, validated in memory and handed to a temporary-code mapper, here or on
// its worker, then found under the server's codes; the conversion-gap line, the refusals of the validation,
// the interchange export, a second hand-over under a code whose mapper still runs, a failing mapper, the
// queues only the mapper writes, the supervised-accounts check and the revision-marks worker. On each store:
// the Jet files, the SQLite engine, the MariaDB server of the test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/SynchroniserEcritureLocale.h"
#include "entries/engine/tests/DossierListesTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

constexpr const char* Base = "DB_D_COMPTA";

Currency Euros(double Montant) { return Currency::DepuisDouble(Montant); }

// The generator with its entry header within reach (the currency of a held entry).
class TGenererLocaleValidation : public TGenererEcritureLocale {
public:
  using TGenererEcritureLocale::TGenererEcritureLocale;
  void DefinirMonnaie(char Mon) { FEcriture.ECR_MON = Mon; }
};

class GenererEcritureLocaleValidation : public TDossierOuvertMagasinTest {
protected:
  GenererEcritureLocaleValidation() {
    if (!Ouvert()) return;
    for (const auto& [code, lib, categ] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"607000", "Achats", "G"}, {"445660", "TVA déductible", "G"}, {"F001", "Fournisseur Un", "F"},
             {"401100", "Fournisseurs divers", "G"}, {"476000", "Ecart actif", "G"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('%s', '%s', '%s', FALSE)", code,
                 lib, categ));
    for (const auto& [code, nature] : std::vector<std::tuple<const char*, int>>{{"HA", 1}, {"OD", 4}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('%s', 'Journal %s', %d)", code, code,
                 nature));
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableCOLLECTIF(), compta.TableJOURNAL()});
    TKELTable& parametre = *compta.TablePARAMETRE();
    parametre.Edit();
    parametre.FieldByName("PAR_ECH").SetAsString("O");
    parametre.Post();
  }
  void TearDown() override { KelMessageDlg::DefinirRedirectionMessages({}); }

  std::unique_ptr<TGenererLocaleValidation> Generateur(
      TModeGenerationEcriture Mode = TModeGenerationEcriture::tmgeMonoEcriture) {
    auto g = std::make_unique<TGenererLocaleValidation>(Mode);
    g->SetMethodeErreurEcriture([this](TErreurEcriture& e) {
      Refus.push_back(e);
      if (e == eeSupN) e = eeOk;
    });
    return g;
  }

  static TErreurEcriture Ligne(TGenererEcritureLocale& G, uint8_t Jour, const std::string& Compte, double Debit,
                               double Credit, double Taux = 1.0) {
    return G._AjouterLigne(Jour, "P1", "", "Libellé", Euros(Debit), Euros(Credit), Compte, "", Taux, 0, 'R',
                           Currency(), "", "", "", false, Currency(), "", "");
  }

  // A purchase of 100 + 20 VAT against F001 with a due date, validated in memory; its temporary code.
  int32_t Achat(TGenererEcritureLocale& G, uint8_t Jour = 12) {
    EXPECT_EQ(G._InitEcriture(2024, 3, 'E', "HA", 0, 0), eeOk);
    EXPECT_EQ(Ligne(G, Jour, "607000", 100, 0), eeOk);
    EXPECT_EQ(Ligne(G, Jour, "445660", 20, 0), eeOk);
    EXPECT_EQ(Ligne(G, Jour, "F001", 0, 120), eeOk);
    G._AjouterEcheance(2, EncodeDate(2024, 4, 30), Euros(120));
    EXPECT_EQ(G.Valider(false), eeOk);
    return G.GetEcriture().ECR_CODE;
  }

  // The lines of a stored entry: account, debit, credit, order.
  static std::vector<std::string> LignesStockees(int32_t EcrCode) {
    return Lignes(Format("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_ORDRE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d "
                         "ORDER BY LE_ORDRE",
                         EcrCode));
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL(Base, Requete); }
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete, Base); }
  static std::string Un(const std::string& Requete) {
    const std::vector<std::string> l = Lignes(Requete);
    return l.empty() ? std::string() : l[0];
  }

  std::vector<TErreurEcriture> Refus;
};

const std::vector<std::string> LignesAchat = {"607000|100|0|0", "445660|20|0|1", "F001|0|120|2"};

// ---- Validated, handed over, stored ------------------------------------------------------------------------------

TEST_P(GenererEcritureLocaleValidation, EcritureValideeSynchroniseeArriveSousLesCodesDuServeur) {
  auto g = Generateur();
  std::vector<int32_t> serveurs;
  // Here and then on a worker: the second entry lands beside the first on the same dossier.
  for (const bool asynchrone : {false, true}) {
    const int32_t temporaire = Achat(*g);
    ASSERT_LT(temporaire, 0);
    // Validated in memory: the rows wait in the local tables, the due date in its queue; nothing stored.
    EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 3);
    ASSERT_EQ(g->ListeEcheancesASynchro.size(), 1u);
    const int32_t ligneTiers = g->LLignes(2).LE_CODE;
    EXPECT_EQ(g->ListeEcheancesASynchro[0].LE_CODE, ligneTiers);
    EXPECT_EQ(Un("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::to_string(serveurs.size() * 3));

    g->Synchroniser(asynchrone, temporaire, false);
    EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 0);
    EXPECT_TRUE(g->ListeEcheancesASynchro.empty());
    const int32_t serveur = g->ObtenirEcrCodeDistant(temporaire);
    ASSERT_GT(serveur, 0) << asynchrone;
    EXPECT_EQ(g->GetDerNumEcrValidee(), serveur);
    EXPECT_EQ(LignesStockees(serveur), LignesAchat) << asynchrone;
    const int32_t ligneServeur = g->ObtenirLeCodeDistant(temporaire, ligneTiers);
    EXPECT_GT(ligneServeur, 0);
    EXPECT_EQ(Un(Format("SELECT ECH_MONTANT FROM ECHEANCE WHERE LE_CODE = %d", ligneServeur)), "120");
    EXPECT_EQ(Un("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE LE_CODE_TEMP <> 0 OR LE_THREADID <> 0"), "0");
    // A code never handed over answers itself.
    EXPECT_EQ(g->ObtenirEcrCodeDistant(-999), -999);
    EXPECT_EQ(g->ObtenirLeCodeDistant(-999, -5), -5);
    serveurs.push_back(serveur);
  }
  EXPECT_NE(serveurs[0], serveurs[1]);
  EXPECT_EQ(Un("SELECT COUNT(*) FROM ECRITURE"), "2");
}

// Several entries, one hand-over under the code 0; a second one while the first mapper still runs waits for it.
// An entry cancelled once its mapper stored it leaves the dossier with its balance movements: the balance of its
// accounts is again what their remaining lines give.
TEST_P(GenererEcritureLocaleValidation, AnnuleeApresSaSynchronisationSortDeLaBalance) {
  auto g = Generateur();
  const int32_t temporaire = Achat(*g);
  g->Synchroniser(false, temporaire, false);
  const int32_t serveur = g->ObtenirEcrCodeDistant(temporaire);
  ASSERT_GT(serveur, 0);
  ASSERT_EQ(Un("SELECT BAL_DEB_N FROM BALANCE WHERE CPT_CODE = '607000'"), "100");
  g->Annuler();
  EXPECT_EQ(Un(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", serveur)), "0");
  for (const char* compte : {"607000", "445660", "F001"})
    EXPECT_EQ(Un(Format("SELECT BAL_DEB_N - BAL_CRE_N FROM BALANCE WHERE CPT_CODE = '%s'", compte)), "0") << compte;
}

TEST_P(GenererEcritureLocaleValidation, SecondeRemiseSousUnCodeDontLeMappeurTourneEncore) {
  auto g = Generateur(TModeGenerationEcriture::tmgeMultiEcriture);
  Achat(*g, 3);
  Achat(*g, 4);
  g->Synchroniser(true, 0, false);
  Achat(*g, 5);
  g->Synchroniser(true, 0, false);
  g->ObtenirEcrCodeDistant(0);
  EXPECT_EQ(Un("SELECT COUNT(*) FROM ECRITURE"), "3");
  EXPECT_EQ(Lignes("SELECT LE_JOUR, COUNT(*) FROM LIGNE_ECRITURE GROUP BY LE_JOUR ORDER BY LE_JOUR"),
            (std::vector<std::string>{"3|3", "4|3", "5|3"}));
  EXPECT_EQ(Un("SELECT COUNT(*) FROM ECHEANCE"), "3");
}

// A run that fails: the next lookup raises it once, then the codes answer as they stand.
TEST_P(GenererEcritureLocaleValidation, EchecDuMappeurLeveParLaRechercheSuivante) {
  KelMessageDlg::DefinirRedirectionMessages([](const std::string&, TMsgDlgType) {});
  auto g = Generateur();
  const int32_t temporaire = Achat(*g);
  // A header without currency cannot be written.
  TMemTable& entete = g->KbmMemTableEcritureLocal();
  ASSERT_TRUE(entete.FindKey({Variant(temporaire)}));
  entete.Edit();
  entete.FieldByName("ECR_MON").SetAsString("");
  entete.Post();
  g->Synchroniser(true, temporaire, false);
  EXPECT_THROW(g->ObtenirEcrCodeDistant(temporaire), EGestion);
  EXPECT_EQ(g->ObtenirEcrCodeDistant(temporaire), temporaire);
  EXPECT_EQ(Un("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "0");
}

// ---- Refusals of the validation ----------------------------------------------------------------------------------

TEST_P(GenererEcritureLocaleValidation, ValidationRefuseeNeMetRienEnFile) {
  auto g = Generateur();
  ASSERT_EQ(g->_InitEcriture(2024, 3, 'E', "OD", 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "607000", 100, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "401100", 0, 90), eeOk);
  g->_AjouterEcheance(1, EncodeDate(2024, 4, 30), Euros(90));
  EXPECT_EQ(g->Valider(false), eeDebDifCre);
  EXPECT_TRUE(g->ListeEcheancesASynchro.empty());
  EXPECT_EQ(g->GetDerNumEcrValidee(), -1);

  // One line, the checks off: refused after the gap-line step.
  ASSERT_EQ(g->_InitEcriture(2024, 3, 'E', "OD", 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "607000", 100, 0), eeOk);
  g->SetControles(false);
  EXPECT_EQ(MessageEGestion([&] { g->Valider(false); }), "L'écriture doit être composée d'au moins deux lignes !");
}

// ---- The conversion-gap line --------------------------------------------------------------------------------------

TEST_P(GenererEcritureLocaleValidation, LigneDEcartDeConversionDUneEcritureEnDevise) {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  parametre.Edit();
  parametre.FieldByName("PAR_LONG_CPT").SetAsInteger(6);
  parametre.Post();
  TKELTable& parametrage = *DataModuleBDDCompta().TablePARAMETRAGE();
  const auto comptes = [&](const std::string& Deb, const std::string& Cre) {
    parametrage.Edit();
    parametrage.FieldByName("PAR_CPT_EURO_DEB").SetAsString(Deb);
    parametrage.FieldByName("PAR_CPT_EURO_CRE").SetAsString(Cre);
    parametrage.Post();
  };
  // 100 in the entry's currency: 110 then 120 euros (a debit gap), or 120 then 110 (a credit gap).
  const auto ecriture = [&](TGenererEcritureLocale& G, double TauxDebit, double TauxCredit) {
    EXPECT_EQ(G._InitEcriture(2024, 8, 'D', "OD", 0, 0), eeOk);
    EXPECT_EQ(Ligne(G, 5, "607000", 100, 0, TauxDebit), eeOk);
    EXPECT_EQ(Ligne(G, 9, "401100", 0, 100, TauxCredit), eeOk);
  };
  struct TCas {
    double TauxDebit, TauxCredit;
    std::string Deb, Cre, Compte;
    double Debit, Credit;
  };
  // The credit account is created on the fly (padded to the chart's length) when the dossier lacks it.
  for (const TCas& cas : std::vector<TCas>{{1.10, 1.20, "476000", "", "476000", 10, 0},
                                           {1.20, 1.10, "", "477", "477000", 0, 10}}) {
    comptes(cas.Deb, cas.Cre);
    auto g = Generateur();
    g->SetGenCompteAuto(true);
    ecriture(*g, cas.TauxDebit, cas.TauxCredit);
    ASSERT_EQ(g->Valider(false), eeOk);
    const TLigneEcartConv ecart = g->GetLigneEcartConv();
    EXPECT_LT(ecart.LE_CODE, 0);
    EXPECT_EQ(ecart.CPT_CODE, cas.Compte);
    EXPECT_EQ(ecart.LE_DEB_PIV, Euros(cas.Debit));
    EXPECT_EQ(ecart.LE_CRE_PIV, Euros(cas.Credit));
    EXPECT_EQ(ecart.LE_JOUR, 9);
    EXPECT_EQ(ecart.LE_ORDRE, 2);
    EXPECT_EQ(g->GetNbLignes(), 2);  // not held
    ASSERT_EQ(g->ListeBalanceASynchro.size(), 3u);
    EXPECT_EQ(g->ListeBalanceASynchro.back().CPT_CODE, cas.Compte);

    const int32_t temporaire = g->GetEcriture().ECR_CODE;
    g->Synchroniser(false, temporaire, false);
    const int32_t serveur = g->ObtenirEcrCodeDistant(temporaire);
    EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND "
                            "LE_CONV = TRUE",
                            serveur)),
              std::vector<std::string>{Format("%s|%s|%s", cas.Compte, FloatToStr(cas.Debit), FloatToStr(cas.Credit))});
  }
  // No account set: the entry is refused.
  comptes("", "");
  auto g = Generateur();
  ecriture(*g, 1.10, 1.20);
  EXPECT_EQ(MessageEGestion([&] { g->Valider(false); }), "Compte non renseigné !");
  // An entry in the dossier's currency never gets one.
  comptes("476000", "476000");
  ASSERT_EQ(g->_InitEcriture(2024, 8, 'E', "OD", 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "607000", 100, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 5, "401100", 0, 100), eeOk);
  ASSERT_EQ(g->Valider(false), eeOk);
  EXPECT_EQ(g->GetLigneEcartConv().LE_CODE, 0);
}

// ---- Interchange export ---------------------------------------------------------------------------------------------

TEST_P(GenererEcritureLocaleValidation, ExportINValideDansLeFichierSansRienGarder) {
  const std::string fichier = Chemin("export/LOCAL.IN");
  Ecrire("export/.garde", "");
  auto g = Generateur();
  g->SetFichierIN(fichier);
  ASSERT_EQ(g->_InitEcriture(2024, 3, 'E', "HA", 0, 0), eeOk);
  EXPECT_EQ(g->GetEcriture().ECR_CODE, -3);
  ASSERT_EQ(Ligne(*g, 12, "607000", 100, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 12, "F001", 0, 100), eeOk);
  EXPECT_EQ(g->LLignes(0).LE_CODE, -3);
  ASSERT_EQ(g->Valider(false), eeOk);
  std::ifstream f(fichier, std::ios::binary);
  const std::string octets((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(octets.find("607000"), std::string::npos);
  EXPECT_EQ(g->KbmMemTableEcritureLocal().RecordCount(), 0);
  EXPECT_EQ(g->KbmMemTableLigneEcritureLocal().RecordCount(), 0);
  EXPECT_TRUE(g->ListeBalanceASynchro.empty());
  EXPECT_EQ(g->GetDerNumEcrValidee(), -1);
  EXPECT_EQ(Un("SELECT COUNT(*) FROM ECRITURE"), "0");
}

// ---- Queues only the mapper writes --------------------------------------------------------------------------------

TEST_P(GenererEcritureLocaleValidation, FilesDuMappeur) {
  auto g = Generateur();
  ASSERT_EQ(g->_InitEcriture(2024, 3, 'E', "HA", 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 12, "607000", 100, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 12, "F001", 0, 60), eeOk);
  ASSERT_EQ(Ligne(*g, 13, "F001", 0, 40), eeOk);
  const int32_t l0 = g->LLignes(0).LE_CODE, l1 = g->LLignes(1).LE_CODE, l2 = g->LLignes(2).LE_CODE;

  EXPECT_FALSE(g->ObtenirLigneListeRepartTVAASynchro(l0));
  g->AjouterRepartTVA(0, TTypeTVAEncaissDecaiss::tedEncaissement, "O", "T1", Euros(20), 0, "");
  g->AjouterRepartTVA(1, TTypeTVAEncaissDecaiss::tedEncaissement, "O", "T1", Euros(5), 0, "");
  g->AjouterRepartTVA(0, TTypeTVAEncaissDecaiss::tedEncaissement, "O", "T2", Euros(1), 0, "");
  EXPECT_TRUE(g->ObtenirLigneListeRepartTVAASynchro(l0));
  g->SupprimerLigneListeRepartTVAASynchro(l0);
  EXPECT_FALSE(g->ObtenirLigneListeRepartTVAASynchro(l0));
  ASSERT_EQ(g->RecupererLignesListeRepartTVAASynchro().size(), 1u);
  EXPECT_EQ(&g->RecupererLignesListeRepartTVAASynchro(), &g->ListeRepartTVAASynchro);
  EXPECT_EQ(g->ListeRepartTVAASynchro[0].LE_CODE, l1);

  // The lettering code is the mapper's; only the lines of the account and codes given are marked.
  const TDictionnaireLeCodeDateLet codes = {{l1, EncodeDate(2024, 3, 31)}, {l0, 0}};
  EXPECT_EQ(g->AjouterLettrage("F001", codes, "AA", true), "");
  EXPECT_EQ(g->LLignes(1).LE_LET, "AA");
  EXPECT_TRUE(g->LLignes(1).LE_LET_PARTIEL);
  EXPECT_EQ(g->LLignes(0).LE_LET, "");
  EXPECT_EQ(g->LLignes(2).LE_LET, "");
  ASSERT_EQ(g->ListeLettrageASynchro.size(), 1u);
  EXPECT_EQ(*g->ListeLettrageASynchro[0].ListeLeCode, codes);
  EXPECT_EQ(g->ListeLettrageASynchro[0].ECR_CODE, g->GetEcriture().ECR_CODE);
  (void)l2;

  TLigneStatutPA statut;
  statut.SP_DAA_ID = 4;
  g->AjouterStatutPA(statut);
  g->AjouterPeriodiqueAMettreAJour(l0);
  g->AjouterVMPAMettreAJour(l1);
  EXPECT_EQ(g->ListeStatutPAASynchro.size(), 1u);
  EXPECT_EQ(g->ListeChargePeriodiqueAMaj, std::vector<int32_t>{l0});
  EXPECT_EQ(g->ListeVMPAMaj, std::vector<int32_t>{l1});
}

// ---- Supervised accounts and revision marks ---------------------------------------------------------------------

TEST_P(GenererEcritureLocaleValidation, ComptesSupervisesEtVisasDeRevision) {
  auto g = Generateur();
  const int32_t temporaire = Achat(*g);
  g->Synchroniser(false, temporaire, false);
  g->ObtenirEcrCodeDistant(temporaire);
  TKELTable& balance = *DataModuleBDDCompta().TableBALANCEBrute();
  const auto marquer = [&](const std::string& Requete) {
    Sql(Requete);
    KELBdd::RafraichirTables({&balance});
  };
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  const auto revision = [&](TDateTime Date) {
    parametre.Edit();
    parametre.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    parametre.Post();
  };

  // Supervised for N, N+1, or not at all; a month after the revision date is never checked.
  marquer("UPDATE BALANCE SET COL_CODE_SUP = 'SUP' WHERE CPT_CODE = '607000'");
  revision(EncodeDate(2024, 12, 31));
  EXPECT_TRUE(g->ControlerComptesSupervises(0, false));
  revision(EncodeDate(2024, 2, 28));
  EXPECT_FALSE(g->ControlerComptesSupervises(0, false));
  revision(EncodeDate(2024, 12, 31));
  marquer("UPDATE BALANCE SET COL_CODE_SUP = '', COL_CODE_SUP_NP1 = 'SUP' WHERE CPT_CODE = '607000'");
  EXPECT_TRUE(g->ControlerComptesSupervises(0, false));
  marquer("UPDATE BALANCE SET COL_CODE_SUP_NP1 = '' WHERE CPT_CODE = '607000'");
  EXPECT_FALSE(g->ControlerComptesSupervises(0, false));

  // The revision marks, reset by the worker on its copy of the lines.
  marquer("UPDATE BALANCE SET BAL_REV = 'O', COL_CODE_REV = 'REV', COL_CODE_SUP = 'SUP' WHERE CPT_CODE = '607000'");
  g->MajVisasRevCompte();
  g->AttendreMajVisasRevCompte();
  KELBdd::RafraichirTables({&balance});
  EXPECT_EQ(Lignes("SELECT BAL_REV, COL_CODE_REV, COL_CODE_SUP FROM BALANCE WHERE CPT_CODE = '607000'"),
            std::vector<std::string>{"N||"});
  // An account without balance row stops the pass; its failure reaches the next join, once.
  marquer("DELETE FROM BALANCE WHERE CPT_CODE = 'F001'");
  g->MajVisasRevCompte();
  EXPECT_EQ(MessageEGestion([&] { g->MajVisasRevCompte(); }),
            "Erreur de mise à jour des visas de révision : Compte \"F001\" non trouvé !");
  EXPECT_NO_THROW(g->AttendreMajVisasRevCompte());
}

// The revision marks' pass runs while the entry window goes on writing and reading through the dossier's database
// object (the journal's last piece, as after a validation): every mark is reset, every value the window wrote is
// the one it reads back, and nothing raises.
TEST_P(GenererEcritureLocaleValidation, VisasDeRevisionPendantLesEcrituresDeLaFenetre) {
  auto g = Generateur();
  const int32_t temporaire = Achat(*g);
  g->Synchroniser(false, temporaire, false);
  g->ObtenirEcrCodeDistant(temporaire);
  TKELTable& balance = *DataModuleBDDCompta().TableBALANCEBrute();
  int faux = 0;
  for (int tour = 0; tour < 60; ++tour) {
    Sql("UPDATE BALANCE SET BAL_REV = 'O', COL_CODE_REV = 'REV', COL_CODE_SUP = 'SUP' WHERE CPT_CODE IN ('607000', "
        "'445660')");
    KELBdd::RafraichirTables({&balance});
    g->MajVisasRevCompte();
    for (int i = 0; i < 10; ++i) {
      const std::string piece = Format("P%d-%d", tour, i);
      Sql("UPDATE JOURNAL SET JNL_DER_PIECE = \"" + piece + "\" WHERE JNL_CODE = \"HA\"");
      const TEnregistrementLu lu = KELBdd::LireEnregistrement(
          Base, Format("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = \"HA\" AND %d = %d", tour * 10 + i,
                       tour * 10 + i));
      if (!lu.Trouve || KELVariant::ConvertirEnChaine(lu.Valeur("JNL_DER_PIECE")) != piece) ++faux;
    }
    ASSERT_NO_THROW(g->AttendreMajVisasRevCompte()) << tour;
    ASSERT_EQ(Lignes("SELECT BAL_REV, COL_CODE_REV, COL_CODE_SUP FROM BALANCE WHERE CPT_CODE IN ('607000', '445660')"),
              (std::vector<std::string>{"N||", "N||"}))
        << tour;
  }
  EXPECT_EQ(faux, 0);
}

KEL_INSTANCIER_MAGASINS(GenererEcritureLocaleValidation);

}  // namespace
}  // namespace kel
