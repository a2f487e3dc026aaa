// The mapper's steps for the records that hang on lines and entries without a code of their own to map:
// analytic splits (current and history), the analytic sections that lose their review mark, cash-basis VAT
// splits, e-invoicing statuses and letterings.
#include <set>
#include <string>

#include "accounting/Lettrage.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/StatutsPA.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "data/U_KELDAL.h"
#include "data/memtable/MemTable.h"
#include "data/sql/KELSQL.h"
#include "entries/engine/SynchroniserEcritureLocale.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// The entry code of the line LeCode in the line copy, when the line is there.
bool EntreeDeLaLigne(TMemTable* Lignes, const char* ChampLigne, const char* ChampEntree, int32_t LeCode,
                     int32_t& EcrCode) {
  if (Lignes == nullptr || !Lignes->Active()) return false;
  if (!Lignes->Locate(ChampLigne, {Variant(LeCode)}, 0)) return false;
  EcrCode = Lignes->FieldByName(ChampEntree).AsInteger();
  return true;
}

bool CopieAvecCode(TMemTable* Copie, const char* Champ, int32_t Code) {
  return Copie != nullptr && Copie->Active() && Copie->Locate(Champ, {Variant(Code)}, 0);
}

}  // namespace

// ---- Analytic splits --------------------------------------------------------------------------------------------

void TSynchroniserEcritureLocale::SynchroniserAnalytique() {
  if (FAnalytique.empty()) return;
  DebuterEtape(static_cast<int32_t>(FAnalytique.size()), "Génération des lignes d'analytique...");
  std::set<int32_t> purgees;
  const KELValSQL& sql = KELValSQLJet::Instance();
  const auto ecrire = [&] {
    for (const TAnalytique& ana : FAnalytique) {
      if (FDictionnaireLeCode.count(ana.LE_CODE) != 0) {
        const int32_t ligne = CodeParent(FDictionnaireLeCode, ana.LE_CODE, "la ligne");
        if (purgees.insert(ligne).second) {
          KELQueryBuilder::Delete()->From("ANALYTIQUE")->Where("LE_CODE")->Equal(ligne)->Executer(FNomBaseSynchro);
          // The copy's table names keep their case: a server on a case-sensitive file system knows no other.
          if (FSynchroniserIVolte) EnvoyerRequeteIVolte(Format("delete from ANALYTIQUE where le_code = %d", ligne));
        }
        const bool credit = ana.ANA_CRE != Currency();
        int32_t ecr = 0;
        if (EntreeDeLaLigne(FLigneEcriture.get(), "LE_CODE", "ECR_CODE", ana.LE_CODE, ecr) &&
            CopieAvecCode(FEcriture.get(), "ECR_CODE", ecr)) {
          KELQueryBuilder::Insert()
              ->Into("ANALYTIQUE")
              ->ColumnValue("ANA_N1", ana.ANA_N1)
              ->ColumnValue("ANA_N2", ana.ANA_N2)
              ->ColumnValue("ANA_N3", ana.ANA_N3)
              ->ColumnValue(credit ? "ANA_CRE_ORG" : "ANA_DEB_ORG", ana.ANA_DEB + ana.ANA_CRE)
              ->ColumnValue(credit ? "ANA_CRE_PIV" : "ANA_DEB_PIV", ana.ANA_DEB_PIV + ana.ANA_CRE_PIV)
              ->ColumnValue("LE_CODE", ligne)
              ->ColumnValue("ANA_QTE", ana.ANA_QTE)
              ->ColumnValue("ANA_QTE2", ana.ANA_QTE2)
              ->Executer(FNomBaseSynchro);
          // The copy's session reads its texts with quotes doubled and backslashes as they stand.
          if (FSynchroniserIVolte) {
            const char* cote = credit ? "CRE" : "DEB";
            EnvoyerRequeteIVolte(Format("insert into ANALYTIQUE (ana_n1, ana_n2, ana_n3, ana_%s_org, ana_%s_piv, le_code, "
                                        "ana_qte, ana_qte2) values (%s, %s, %s, %s, %s, %d, %s, %s)",
                                        cote, cote, sql.Texte(ana.ANA_N1), sql.Texte(ana.ANA_N2), sql.Texte(ana.ANA_N3),
                                        KELValSQL::Monnaie(ana.ANA_DEB + ana.ANA_CRE),
                                        KELValSQL::Monnaie(ana.ANA_DEB_PIV + ana.ANA_CRE_PIV), ligne,
                                        KELValSQL::Monnaie(ana.ANA_QTE), KELValSQL::Monnaie(ana.ANA_QTE2)));
          }
        }
      }
      Avancer();
    }
  };
  DansBlocTransactionnel([&] {
    if (FSynchroniserIVolte)
      DansBlocIVolte(ecrire);
    else
      ecrire();
  });
}

void TSynchroniserEcritureLocale::SynchroniserHistoAnalytique() {
  if (FHistoAnalytique.empty()) return;
  DebuterEtape(static_cast<int32_t>(FHistoAnalytique.size()), "Génération des lignes d'analytique d'historiques...");
  std::set<int32_t> purgees;
  DansBlocTransactionnel([&] {
    for (const TAnalytique& ana : FHistoAnalytique) {
      if (FDictionnaireLeCode.count(ana.LE_CODE) != 0) {
        const int32_t ligne = CodeParent(FDictionnaireLeCode, ana.LE_CODE, "la ligne d'historique");
        if (purgees.insert(ligne).second)
          KELQueryBuilder::Delete()->From("HISTO_ANALYTIQUE")->Where("HLE_CODE")->Equal(ligne)->Executer(FNomBaseSynchro);
        const bool credit = ana.ANA_CRE != Currency();
        int32_t ecr = 0;
        if (EntreeDeLaLigne(FHistoLigneEcriture.get(), "HLE_CODE", "HE_CODE", ana.LE_CODE, ecr) &&
            CopieAvecCode(FHistoEcriture.get(), "HE_CODE", ecr)) {
          KELQueryBuilder::Insert()
              ->Into("HISTO_ANALYTIQUE")
              ->ColumnValue("HANA_N1", ana.ANA_N1)
              ->ColumnValue("HANA_N2", ana.ANA_N2)
              ->ColumnValue("HANA_N3", ana.ANA_N3)
              ->ColumnValue(credit ? "HANA_CRE_ORG" : "HANA_DEB_ORG", ana.ANA_DEB + ana.ANA_CRE)
              ->ColumnValue(credit ? "HANA_CRE_PIV" : "HANA_DEB_PIV", ana.ANA_DEB_PIV + ana.ANA_CRE_PIV)
              ->ColumnValue("HANA_QTE", ana.ANA_QTE)
              ->ColumnValue("HANA_QTE2", ana.ANA_QTE2)
              ->ColumnValue("HLE_CODE", ligne)
              ->Executer(FNomBaseSynchro);
        }
      }
      Avancer();
    }
  });
}

// ---- Sections that lose their review mark -------------------------------------------------------------------------

void TSynchroniserEcritureLocale::SynchroniserSectionsDerevisees() {
  if (!FSectionDerev || !FSectionDerev->Active() || FSectionDerev->IsEmpty()) return;
  DebuterEtape(FSectionDerev->RecordCount(), "Génération des sections analytiques révisées...");
  DansBlocTransactionnel([&] {
    FSectionDerev->First();
    while (!FSectionDerev->Eof()) {
      KELQueryBuilder::Delete()
          ->From("SECTION_ANA_REV")
          ->Where("SECR_N1")
          ->Equal(FSectionDerev->FieldByName("SECR_N1").AsString())
          ->And("SECR_N2")
          ->Equal(FSectionDerev->FieldByName("SECR_N2").AsString())
          ->And("SECR_N3")
          ->Equal(FSectionDerev->FieldByName("SECR_N3").AsString())
          ->Executer(FNomBaseSynchro);
      Avancer();
      FSectionDerev->Next();
    }
  });
}

// ---- Cash-basis VAT splits ------------------------------------------------------------------------------------------

void TSynchroniserEcritureLocale::SynchroniserRepartitionsTVA() {
  if (FRepartTVA.empty()) return;
  DebuterEtape(static_cast<int32_t>(FRepartTVA.size()), "Génération des répartitions automatique de TVA...");
  DansBlocTransactionnel([&] {
    // The splits of a line come one after the other and replace the line's stored ones of each kind they
    // bring: a supplier's intra-community payment brings its receipt twins after its own splits, and the
    // twins stored before must go with them, as when the splits are stored directly.
    int32_t derniere = -1;
    std::set<bool> purgees;
    for (const TRepartitionTVA& r : FRepartTVA) {
      if (FDictionnaireLeCode.count(r.LE_CODE) != 0) {
        const int32_t ligne = CodeParent(FDictionnaireLeCode, r.LE_CODE, "la ligne");
        const bool decaissement = r.TypeRepartition == TTypeTVAEncaissDecaiss::tedDecaissement;
        if (r.LE_CODE != derniere) {
          purgees.clear();
          derniere = r.LE_CODE;
        }
        if (purgees.insert(decaissement).second)
          KELQueryBuilder::Delete()
              ->From(decaissement ? "LIGNE_TVA_DECAISSEMENT" : "LIGNE_TVA_ENCAISSEMENT")
              ->Where("LE_CODE")
              ->Equal(ligne)
              ->Executer(FNomBaseSynchro);
        if (decaissement) {
          KELQueryBuilder::Insert()
              ->Into("LIGNE_TVA_DECAISSEMENT")
              ->ColumnValue("LTD_OP", r.OPERATION)
              ->ColumnValue("TVA_CODE", r.TVA_CODE)
              ->ColumnValue("LTD_MT", r.MT)
              ->ColumnValue("LE_CODE", ligne)
              ->ColumnValue("LTD_DATE_TAUX", VarDate{r.DATE_TAUX})
              ->ColumnValue("LTD_OP_IC", r.OPERATION_IC)
              ->Executer(FNomBaseSynchro);
        } else {
          KELQueryBuilder::Insert()
              ->Into("LIGNE_TVA_ENCAISSEMENT")
              ->ColumnValue("LTE_OP", r.OPERATION)
              ->ColumnValue("TVA_CODE", r.TVA_CODE)
              ->ColumnValue("LTE_MT", r.MT)
              ->ColumnValue("LE_CODE", ligne)
              ->ColumnValue("LTE_DATE_TAUX", VarDate{r.DATE_TAUX})
              ->Executer(FNomBaseSynchro);
        }
      }
      Avancer();
    }
  });
}

// ---- Balances -----------------------------------------------------------------------------------------------

void TSynchroniserEcritureLocale::SynchroniserBalances() {
  if (FBalance.empty()) return;
  DebuterEtape(static_cast<int32_t>(FBalance.size()), "Génération des balances...");
  // What the balance reads of the open dossier is read on the creating thread, which also takes the semaphore
  // "MAJBALANCE" for the whole step, so that its row and heartbeat stay on the dossier's own connection; the
  // movements then only count one more holding while they are written on the run's connection.
  TDatesBalance dates;
  std::map<std::string, std::string> cycles;
  std::string cycle12;
  Synchroniser([&] {
    dates = TDatesBalance::DuContexte();
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    for (const TInfoBalance& b : FBalance)
      if (cycles.count(b.CPT_CODE) == 0) cycles[b.CPT_CODE] = compta.TrouverCycle(b.CPT_CODE);
    cycle12 = compta.RecupererCycleCompte12();
    // The home dashboard's figures change with the balance written on the run's connection.
    compta.RafraichirTableauAccueil = true;
    SemaphoreCompta().Activer(SemaphoreMAJBalance, false);
  });
  std::exception_ptr erreur;
  try {
    TLiensBalance liens;
    liens.Dates = [dates] { return dates; };
    liens.TrouverCycle = [&cycles](const std::string& CptCode) {
      auto it = cycles.find(CptCode);
      return it != cycles.end() ? it->second : std::string();
    };
    liens.CycleCompte12 = [cycle12] { return cycle12; };
    liens.MAJCycleBalance = [this] { Synchroniser([] { DataModuleBDDCompta().MAJCycleBalance(); }); };
    TMajBalance balance(FNomBaseSynchro, &SemaphoreCompta(), std::move(liens));
    // No write block here: each account's row is read before it is written, and a block of the server's
    // engine holds back the row the first movement of a new account creates. The movements go by runs of one
    // kind, in their order, each run summed per account (each row read and written once): an account stays
    // active once a movement of this run activated it, so its later movements skip that query.
    std::set<std::string> comptesActives;
    for (size_t debut = 0; debut < FBalance.size();) {
      const TTypeMajBalance genre = FBalance[debut].TypeActionBalance;
      size_t fin = debut;
      std::vector<TMouvementBalance> mouvements;
      for (; fin < FBalance.size() && FBalance[fin].TypeActionBalance == genre; ++fin) {
        const TInfoBalance& b = FBalance[fin];
        TMouvementBalance m(b.CPT_CODE, b.ECR_DEBIT, b.ECR_CREDIT, b.DATE_ECRITURE, b.IGNORER_RAZ_VISAS_REV_NP1);
        m.IgnorerSynchroMySQL = b.IGNORER_SYNCHRO_MYSQL;
        m.ActiverCompte = b.ACTIVER_COMPTE && comptesActives.count(b.CPT_CODE) == 0;
        mouvements.push_back(std::move(m));
      }
      if (genre == TTypeMajBalance::ttmbDerev) {
        // The revision marks are the data module's.
        Synchroniser([&mouvements] { DataModuleBDDCompta().GererDerevisionMouvements(mouvements); });
      } else {
        balance.MAJBalanceMouvements(mouvements);
        for (const TMouvementBalance& m : mouvements)
          if (m.ActiverCompte) comptesActives.insert(m.Compte);
      }
      for (; debut < fin; ++debut) Avancer();
    }
  } catch (...) {
    erreur = std::current_exception();
  }
  try {
    Synchroniser([] { SemaphoreCompta().Desactiver(SemaphoreMAJBalance); });
  } catch (...) {
    if (!erreur) erreur = std::current_exception();
  }
  if (erreur) std::rethrow_exception(erreur);
}

// ---- Year-end rows of the revision database ------------------------------------------------------------------

void TSynchroniserEcritureLocale::MettreAJourORI() {
  DebuterEtape(0, "Mise à jour des ORIs...");
  std::vector<std::string> requetes;
  for (const int32_t code : FChargePeriodique)
    if (FDictionnaireLeCode.count(code) != 0)
      requetes.push_back(Format("UPDATE CHARGE_PERIODIQUE SET LE_CODE = %d WHERE LE_CODE = %d",
                                CodeParent(FDictionnaireLeCode, code, "la ligne"), code));
  for (const int32_t code : FVMP)
    if (FDictionnaireLeCode.count(code) != 0)
      requetes.push_back(Format("UPDATE LIGNE_VMP SET LE_CODE = %d WHERE LE_CODE = %d",
                                CodeParent(FDictionnaireLeCode, code, "la ligne"), code));
  for (const int32_t code : FFacture)
    if (FDictionnaireEcrCode.count(code) != 0)
      requetes.push_back(Format("UPDATE FAC_ECRITURE SET ECR_CODE = %d WHERE ECR_CODE = %d",
                                CodeParent(FDictionnaireEcrCode, code, "l'écriture"), code));
  if (requetes.empty()) return;
  // The connection object belongs to the creating thread's registry: made and freed there, used here.
  std::unique_ptr<TKELDataBase> revision;
  Synchroniser([&revision] {
    revision = std::make_unique<TKELDataBase>();
    const std::string alias = NomConnexion("DB_D_THREADSYNCHRO_REV");
    revision->SetName(alias);
    revision->SetDatabaseName(alias);
    revision->CreerMoteur(TypeMoteurDossier());
  });
  std::exception_ptr erreur;
  try {
    InitBDD(revision.get(), FFichierRevision, false, FMotDePasseRevision, FCodeCabinet, FCodeDossier);
    revision->DebutBlocTransactionnel(false);
    try {
      for (const std::string& requete : requetes) KELBdd::ExecuterSQL(*revision, requete);
    } catch (...) {
      try {
        revision->AnnulerBlocTransactionnel();
      } catch (...) {
      }
      throw;
    }
    revision->FinBlocTransactionnel();
  } catch (...) {
    erreur = std::current_exception();
  }
  try {
    if (revision->Connected()) revision->Close();
  } catch (...) {
    if (!erreur) erreur = std::current_exception();
  }
  Synchroniser([&revision] { revision.reset(); });
  if (erreur) std::rethrow_exception(erreur);
}

// ---- Statuses and letterings ----------------------------------------------------------------------------------------

void TSynchroniserEcritureLocale::SynchroniserStatutsPA() {
  if (!FStatutPA || !FEcriture || !FEcriture->Active() || FEcriture->IsEmpty()) return;
  for (const TLigneStatutPA& statut : *FStatutPA) {
    if (statut.ECR_CODE >= 0 || FDictionnaireEcrCode.count(statut.ECR_CODE) == 0) continue;
    const int32_t ecr = CodeParent(FDictionnaireEcrCode, statut.ECR_CODE, "l'écriture");
    // The status rows are written through the dossier's own connection, which belongs to the creating thread.
    Synchroniser([&statut, ecr] {
      ModifierCreerLigneStatutPA(static_cast<int64_t>(statut.SP_DAA_ID), ecr, statut.SP_DOC_PIC, statut.SP_DATE,
                                 statut.SP_STATUT, statut.EstHisto);
    });
  }
}

void TSynchroniserEcritureLocale::SynchroniserLettrage() {
  for (TLigneLettrage& lettrage : FLettrage) {
    TDictionnaireLeCodeDateLet lignes;
    if (lettrage.ListeLeCode) {
      for (const auto& [code, date] : *lettrage.ListeLeCode) {
        if (code < 0 && FDictionnaireLeCode.count(code) != 0)
          lignes[CodeParent(FDictionnaireLeCode, code, "la ligne")] = date;
        else
          lignes[code] = date;
      }
    }
    // The lettering engine works on the data module of the creating thread.
    Synchroniser([&lettrage, &lignes] {
      TLettrage moteur(lettrage.CPT_CODE, Currency(), -1, 0);
      if (lettrage.LET_PARTIEL)
        moteur.LettrerLignesPartiel(lignes, lettrage.LET_CODE);
      else
        moteur.LettrerLignes(lignes, Currency());
    });
    lettrage.ListeLeCode.reset();
  }
}

}  // namespace kel
