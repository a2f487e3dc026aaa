// The mapper's steps for the rows that carry codes of their own: entry headers, history headers, lines,
// history lines and due dates, with the payment approvals of lines and due dates, and the clearing of the
// temporary codes at the end of a run.
#include <algorithm>
#include <exception>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/memtable/MemTable.h"
#include "data/sql/KELSQL.h"
#include "dossier/EGestion.h"
#include "entries/engine/BAPBAE.h"
#include "entries/engine/SynchroniserEcritureLocale.h"
#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

enum class TGenreValeur { Entier, Texte, Booleen, Date, Monnaie, Reel, Caractere, DateZeroInsertion, DateInsertion };

// One column of a statement: its name in the current table and in the history table (null: absent there).
// The memory tables name their columns as the database does.
struct TColonneSynchro {
  const char* Courante;
  const char* Histo;
  TGenreValeur Genre;
};

constexpr TColonneSynchro ColonnesEntete[] = {
    {"ECR_ANNEE", "HE_ANNEE", TGenreValeur::Entier},
    {"ECR_MOIS", "HE_MOIS", TGenreValeur::Entier},
    {"ECR_MON", "HE_MON", TGenreValeur::Caractere},
    {"ECR_EXT", "HE_EXT", TGenreValeur::Booleen},
    {"ECR_REF", "HE_REF", TGenreValeur::Texte},
    {"JNL_CODE", "JNL_CODE", TGenreValeur::Texte},
    {"ECR_GED", "HE_GED", TGenreValeur::Texte},
    {"ECR_IVOLTA", nullptr, TGenreValeur::Date},
    {"ECR_STATUT", "HE_STATUT", TGenreValeur::Entier},
    {"ECR_NOTE", "HE_NOTE", TGenreValeur::Texte},
    {"ECR_URL", "HE_URL", TGenreValeur::Texte},
    {"ECR_COL_VAL", "HE_COL_VAL", TGenreValeur::Texte},
    {"ECR_COL_SAI", "HE_COL_SAI", TGenreValeur::Texte},
    {"ECR_NUM_FEC", "HE_NUM_FEC", TGenreValeur::Entier},
    {"ECR_DATE_VAL", "HE_DATE_VAL", TGenreValeur::Date},
    {"ECR_DATE_SAI", "HE_DATE_SAI", TGenreValeur::Date},
    {"ECR_COL_ORG", "HE_COL_ORG", TGenreValeur::Texte},
    {"ECR_DATE_ORG", "HE_DATE_ORG", TGenreValeur::Date},
    {"ECR_TYPE_FACT", "HE_TYPE_FACT", TGenreValeur::Entier},
    {"ECR_TRANS", nullptr, TGenreValeur::DateZeroInsertion},
    {"ECR_DATE_VALEUR_IVOLTE", nullptr, TGenreValeur::DateZeroInsertion},
    {"ECR_EIC", nullptr, TGenreValeur::Entier},
};

// The history lines have no conversion flag in the dossier's structure: it is not written there.
constexpr TColonneSynchro ColonnesLigne[] = {
    {"LE_JOUR", "HLE_JOUR", TGenreValeur::Entier},
    {"LE_PIECE", "HLE_PIECE", TGenreValeur::Texte},
    {"LE_FACTURE", "HLE_FACTURE", TGenreValeur::Texte},
    {"LE_LIB", "HLE_LIB", TGenreValeur::Texte},
    {"LE_LET", "HLE_LET", TGenreValeur::Texte},
    {"LE_LETP1", "HLE_LETP1", TGenreValeur::Booleen},
    {"LE_LET_PARTIEL", "HLE_LET_PARTIEL", TGenreValeur::Booleen},
    {"LE_ANC", nullptr, TGenreValeur::Date},
    {"LE_RAPP", "HLE_RAPP", TGenreValeur::Date},
    {"LE_DEB_ORG", "HLE_DEB_ORG", TGenreValeur::Monnaie},
    {"LE_CRE_ORG", "HLE_CRE_ORG", TGenreValeur::Monnaie},
    {"LE_DEB_PIV", "HLE_DEB_PIV", TGenreValeur::Monnaie},
    {"LE_CRE_PIV", "HLE_CRE_PIV", TGenreValeur::Monnaie},
    {"LE_VAL_ECR", nullptr, TGenreValeur::Entier},
    {"LE_FOLIO", nullptr, TGenreValeur::Entier},
    {"LE_BQE_DOSSIER", nullptr, TGenreValeur::Entier},
    {"LE_BQE_TIERS", nullptr, TGenreValeur::Entier},
    {"LE_ORDRE", "HLE_ORDRE", TGenreValeur::Entier},
    {"CPT_CODE", "CPT_CODE", TGenreValeur::Texte},
    {"TVA_CODE", "TVA_CODE", TGenreValeur::Texte},
    {"LE_QTE", "HLE_QTE", TGenreValeur::Monnaie},
    {"LE_CHAMP_LIBRE1", "HLE_CHAMP_LIBRE1", TGenreValeur::Texte},
    {"LE_CHAMP_LIBRE2", "HLE_CHAMP_LIBRE2", TGenreValeur::Texte},
    {"LE_GED", "HLE_GED", TGenreValeur::Texte},
    {"LE_TAUX", "HLE_TAUX", TGenreValeur::Reel},
    {"LE_DATE_TVA", "HLE_DATE_TVA", TGenreValeur::Date},
    {"LE_CONV", nullptr, TGenreValeur::Booleen},
    {"LE_NOTE", "HLE_NOTE", TGenreValeur::Texte},
    {"LE_URL", "HLE_URL", TGenreValeur::Texte},
    {"UN_CODE", "UN_CODE", TGenreValeur::Texte},
    {"LE_REGL", "HLE_REGL", TGenreValeur::Texte},
    {"LE_CPT_TRF", nullptr, TGenreValeur::Texte},
    {"LE_QTE2", "HLE_QTE2", TGenreValeur::Monnaie},
    {"UN_CODE2", "UN_CODE2", TGenreValeur::Texte},
    {"LE_INFOS_EIC", nullptr, TGenreValeur::Texte},
    {"LE_DATE_LET", "HLE_DATE_LET", TGenreValeur::DateInsertion},
};

// The first character (code point) of a text.
std::string PremierCaractereSynchro(const std::string& Texte, const char* Champ) {
  if (Texte.empty()) throw ERangeError(Format("%s vide : premier caractère introuvable.", Champ));
  const unsigned char tete = static_cast<unsigned char>(Texte[0]);
  size_t longueur = 1;
  if (tete >= 0xF0)
    longueur = 4;
  else if (tete >= 0xE0)
    longueur = 3;
  else if (tete >= 0xC0)
    longueur = 2;
  return Texte.substr(0, std::min(longueur, Texte.size()));
}

// The value of a column of the row, typed so that the builder writes it as a literal of its kind.
Variant ValeurColonne(TMemTable& Table, const char* Champ, TGenreValeur Genre) {
  const TField& champ = Table.FieldByName(Champ);
  switch (Genre) {
    case TGenreValeur::Entier: return Variant(champ.AsInteger());
    case TGenreValeur::Texte: return Variant(champ.AsString());
    case TGenreValeur::Booleen: return Variant(champ.AsBoolean());
    case TGenreValeur::Date:
    case TGenreValeur::DateInsertion: return Variant(VarDate{champ.IsNull() ? 0.0 : champ.AsDateTime()});
    case TGenreValeur::Monnaie: return Variant(champ.AsCurrency());
    case TGenreValeur::Reel: return Variant(champ.AsFloat());
    case TGenreValeur::Caractere: return Variant(PremierCaractereSynchro(champ.AsString(), Champ));
    case TGenreValeur::DateZeroInsertion: return Variant(VarDate{0});
  }
  return Variant();
}

}  // namespace

struct TSynchroniserEcritureLocale::TFamilleEntete {
  bool Histo;
  const char* Table;
  const char* ChampCode;
  const char* ChampCodeTemp;
  const char* ChampThread;
  const char* Titre;
  const char* Relecture;
};

struct TSynchroniserEcritureLocale::TFamilleLigne {
  bool Histo;
  const char* Table;
  const char* ChampEcrCode;
  const char* ChampCode;
  const char* ChampCodeTemp;
  const char* ChampThread;
  const char* Titre;
  const char* Relecture;
};

// ---- Headers ----------------------------------------------------------------------------------------------

void TSynchroniserEcritureLocale::SynchroniserEcritures() {
  if (!FEcriture) return;
  SynchroniserEntetes(*FEcriture, {false, "ECRITURE", "ECR_CODE", "ECR_CODE_TEMP", "ECR_THREADID",
                                   "Génération des écritures...",
                                   "SELECT ECR_CODE, ECR_CODE_TEMP FROM ECRITURE WHERE ECR_THREADID = %d"});
}

void TSynchroniserEcritureLocale::SynchroniserHistoEcritures() {
  if (!FHistoEcriture) return;
  SynchroniserEntetes(*FHistoEcriture, {true, "HISTO_ECRITURE", "HE_CODE", "HE_CODE_TEMP", "HE_THREADID",
                                        "Génération des écritures d'historiques...",
                                        "SELECT HE_CODE, HE_CODE_TEMP FROM HISTO_ECRITURE WHERE HE_THREADID = %d"});
}

void TSynchroniserEcritureLocale::SynchroniserEntetes(TMemTable& Copie, const TFamilleEntete& Famille) {
  if (!Copie.Active() || Copie.IsEmpty()) return;
  DebuterEtape(Copie.RecordCount(), Famille.Titre);
  Copie.First();
  while (!Copie.Eof()) {
    const int32_t code = Copie.FieldByName(Famille.ChampCode).AsInteger();
    if (FDictionnaireEcrCode.count(code) == 0) FDictionnaireEcrCode[code] = code < 1 ? 0 : code;
    Copie.Next();
  }
  // This step's inserted codes: the read-back waits for these rows only.
  std::set<int32_t> inseres;
  (Famille.Histo ? FHistoEntetesEcrites : FEntetesEcrites) = true;
  DansBlocTransactionnel([&] {
    Copie.First();
    while (!Copie.Eof()) {
      const int32_t code = Copie.FieldByName(Famille.ChampCode).AsInteger();
      const bool existe = FDictionnaireEcrCode[code] != 0;
      if (existe) {
        SQLRef<ISQLUpdate> maj = KELQueryBuilder::Update()->Table(Famille.Table)->ColumnSetValue(Famille.ChampCodeTemp, 0);
        for (const TColonneSynchro& c : ColonnesEntete) {
          const char* nom = Famille.Histo ? c.Histo : c.Courante;
          if (nom == nullptr || c.Genre == TGenreValeur::DateZeroInsertion) continue;
          maj = maj->ColumnSetValue(nom, ValeurColonne(Copie, nom, c.Genre));
        }
        maj = maj->ColumnSetValue(Famille.ChampThread, static_cast<int64_t>(FThreadIdEnCours));
        maj->Where(Famille.ChampCode)->Equal(code)->Executer(FNomBaseSynchro);
      } else {
        SQLRef<ISQLInsert> ins = KELQueryBuilder::Insert()->Into(Famille.Table)->ColumnValue(Famille.ChampCodeTemp, code);
        for (const TColonneSynchro& c : ColonnesEntete) {
          const char* nom = Famille.Histo ? c.Histo : c.Courante;
          if (nom == nullptr) continue;
          ins = ins->ColumnValue(nom, ValeurColonne(Copie, nom, c.Genre));
        }
        ins = ins->ColumnValue(Famille.ChampThread, static_cast<int64_t>(FThreadIdEnCours));
        ins->Executer(FNomBaseSynchro);
        inseres.insert(code);
        FListeEcrCodeTemp.insert(code);
      }
      Avancer();
      Copie.Next();
    }
  });
  RecupererCodesDistants(inseres, Format(Famille.Relecture, static_cast<int>(FThreadIdEnCours)), Famille.ChampCodeTemp,
                         Famille.ChampCode, FDictionnaireEcrCode);
}

// ---- Lines --------------------------------------------------------------------------------------------------

void TSynchroniserEcritureLocale::SynchroniserLignesEcritures() {
  if (!FLigneEcriture) return;
  SynchroniserLignes(*FLigneEcriture, {false, "LIGNE_ECRITURE", "ECR_CODE", "LE_CODE", "LE_CODE_TEMP", "LE_THREADID",
                                       "Génération des lignes d'écritures...",
                                       "SELECT LE_CODE, LE_CODE_TEMP FROM LIGNE_ECRITURE WHERE LE_THREADID = %d"});
  SynchroniserBAPsLignes();
}

void TSynchroniserEcritureLocale::SynchroniserHistoLignesEcritures() {
  if (!FHistoLigneEcriture) return;
  SynchroniserLignes(*FHistoLigneEcriture,
                     {true, "HISTO_LIGNE_ECRITURE", "HE_CODE", "HLE_CODE", "HLE_CODE_TEMP", "HLE_THREADID",
                      "Génération des lignes d'écriture d'historiques...",
                      "SELECT HLE_CODE, HLE_CODE_TEMP FROM HISTO_LIGNE_ECRITURE WHERE HLE_THREADID = %d"});
}

void TSynchroniserEcritureLocale::SynchroniserLignes(TMemTable& Copie, const TFamilleLigne& Famille) {
  if (!Copie.Active() || Copie.IsEmpty()) return;
  DebuterEtape(Copie.RecordCount(), Famille.Titre);
  std::set<int32_t> inseres;
  (Famille.Histo ? FHistoLignesEcrites : FLignesEcrites) = true;
  DansBlocTransactionnel([&] {
    // By decreasing line code: the stored lines first, then the new ones from the code nearest zero.
    Copie.Last();
    while (!Copie.Bof()) {
      const int32_t ecr = Copie.FieldByName(Famille.ChampEcrCode).AsInteger();
      const int32_t code = Copie.FieldByName(Famille.ChampCode).AsInteger();
      if (FDictionnaireEcrCode.count(ecr) != 0 && FDictionnaireLeCode.count(code) == 0)
        FDictionnaireLeCode[code] = code < 1 ? 0 : code;
      Copie.Prior();
    }
    Copie.Last();
    while (!Copie.Bof()) {
      const int32_t ecr = Copie.FieldByName(Famille.ChampEcrCode).AsInteger();
      const int32_t code = Copie.FieldByName(Famille.ChampCode).AsInteger();
      if (FDictionnaireEcrCode.count(ecr) != 0) {
        // Never a line under the code 0 of an entry whose row was not read back.
        const int32_t parent = CodeParent(FDictionnaireEcrCode, ecr, "l'écriture");
        if (FDictionnaireLeCode[code] != 0) {
          SQLRef<ISQLUpdate> maj = KELQueryBuilder::Update()->Table(Famille.Table)->ColumnSetValue(Famille.ChampEcrCode, parent);
          for (const TColonneSynchro& c : ColonnesLigne) {
            const char* nom = Famille.Histo ? c.Histo : c.Courante;
            if (nom == nullptr || c.Genre == TGenreValeur::DateInsertion) continue;
            maj = maj->ColumnSetValue(nom, ValeurColonne(Copie, nom, c.Genre));
          }
          maj = maj->ColumnSetValue(Famille.ChampThread, static_cast<int64_t>(FThreadIdEnCours));
          maj->Where(Famille.ChampCode)->Equal(code)->Executer(FNomBaseSynchro);
        } else {
          SQLRef<ISQLInsert> ins = KELQueryBuilder::Insert()
                                       ->Into(Famille.Table)
                                       ->ColumnValue(Famille.ChampEcrCode, parent)
                                       ->ColumnValue(Famille.ChampCodeTemp, code);
          for (const TColonneSynchro& c : ColonnesLigne) {
            const char* nom = Famille.Histo ? c.Histo : c.Courante;
            if (nom == nullptr) continue;
            ins = ins->ColumnValue(nom, ValeurColonne(Copie, nom, c.Genre));
          }
          ins = ins->ColumnValue(Famille.ChampThread, static_cast<int64_t>(FThreadIdEnCours));
          ins->Executer(FNomBaseSynchro);
          inseres.insert(code);
          FListeLeCodeTemp.insert(code);
        }
      }
      Avancer();
      Copie.Prior();
    }
  });
  RecupererCodesDistants(inseres, Format(Famille.Relecture, static_cast<int>(FThreadIdEnCours)), Famille.ChampCodeTemp,
                         Famille.ChampCode, FDictionnaireLeCode);
}

void TSynchroniserEcritureLocale::SynchroniserBAPsLignes() {
  if (FBAPsLignes.empty()) return;
  std::set<int32_t> purgees;
  std::set<std::string> ecrites;
  for (const TBAP& bap : FBAPsLignes) {
    if (FDictionnaireLeCode.count(bap.LE_CODE) == 0) continue;
    const int32_t ligne = CodeParent(FDictionnaireLeCode, bap.LE_CODE, "la ligne");
    if (!ecrites.insert(std::to_string(ligne) + "|" + bap.BAP_VALIDATEUR).second) continue;
    if (purgees.insert(ligne).second) KELBdd::ExecuterSQL(FNomBaseSynchro, RequeteSuppressionBAPLigne(ligne));
    KELBdd::ExecuterSQL(FNomBaseSynchro,
                        RequeteAjoutBAPLigne(ligne, bap.BAP_VALIDATEUR, bap.BAP_DATE_VALIDATION, bap.BAP_AUTOMATIQUE));
  }
}

// ---- Due dates ------------------------------------------------------------------------------------------------

void TSynchroniserEcritureLocale::SynchroniserEcheances() {
  if (FEcheances.empty()) return;
  DebuterEtape(static_cast<int32_t>(FEcheances.size()), "Génération des écheances...");
  std::set<int32_t> vues;
  std::set<int32_t> purgees;
  std::set<int32_t> inseres;
  for (const TEcheance& ech : FEcheances) {
    if (vues.insert(ech.ECH_CODE).second && FDictionnaireLeCode.count(ech.LE_CODE) != 0) {
      const int32_t ligne = CodeParent(FDictionnaireLeCode, ech.LE_CODE, "la ligne");
      // Every due date of a mapped line is written anew: the stored ones and their approvals go once.
      if (purgees.insert(ligne).second) {
        KELBdd::ExecuterSQL(FNomBaseSynchro, RequeteSuppressionBAPEcheancesLigne(ligne));
        KELQueryBuilder::Delete()->From("ECHEANCE")->Where("LE_CODE")->Equal(ligne)->Executer(FNomBaseSynchro);
      }
      if (FDictionnaireEchCode.count(ech.ECH_CODE) == 0) FDictionnaireEchCode[ech.ECH_CODE] = 0;
      KELQueryBuilder::Insert()
          ->Into("ECHEANCE")
          ->ColumnValue("LE_CODE", ligne)
          ->ColumnValue("ECH_DATE", VarDate{ech.ECH_DATE})
          ->ColumnValue("ECH_MONTANT", ech.ECH_MONTANT)
          ->ColumnValue("ECH_VAL_ECR", ech.ECH_VAL_ECR)
          ->ColumnValue("ECH_BQE_DOSSIER", ech.ECH_BQE_DOSSIER)
          ->ColumnValue("ECH_BQE_TIERS", ech.ECH_BQE_TIERS)
          // No payment mode is an empty text, not a NUL character.
          ->ColumnValue("ECH_REGL", ech.ECH_REGL == '\0' ? std::string() : std::string(1, ech.ECH_REGL))
          ->ColumnValue("ECH_CODE_TEMP", ech.ECH_CODE)
          ->ColumnValue("ECH_THREADID", static_cast<int64_t>(FThreadIdEnCours))
          ->Executer(FNomBaseSynchro);
      inseres.insert(ech.ECH_CODE);
      FListeEchCodeTemp.insert(ech.ECH_CODE);
    }
    Avancer();
  }
  RecupererCodesDistants(inseres,
                         Format("SELECT ECH_CODE, ECH_CODE_TEMP FROM ECHEANCE WHERE ECH_THREADID = %d",
                                static_cast<int>(FThreadIdEnCours)),
                         "ECH_CODE_TEMP", "ECH_CODE", FDictionnaireEchCode);

  std::set<int32_t> approuvees;
  for (const TEcheance& ech : FEcheances) {
    if (!approuvees.insert(ech.ECH_CODE).second) continue;
    if (FDictionnaireLeCode.count(ech.LE_CODE) == 0 || FDictionnaireEchCode.count(ech.ECH_CODE) == 0) continue;
    if (!ech.BAPs) continue;
    const int32_t echeance = CodeParent(FDictionnaireEchCode, ech.ECH_CODE, "l'échéance");
    for (int32_t i = 0; i < ech.BAPs->GetCount(); ++i) {
      const TBAP bap = ech.BAPs->LBAPs(i);
      KELBdd::ExecuterSQL(FNomBaseSynchro, RequeteAjoutBAPEcheance(echeance, bap.BAP_VALIDATEUR, bap.BAP_DATE_VALIDATION,
                                                                   bap.BAP_AUTOMATIQUE));
    }
  }
}

// ---- Clearing ----------------------------------------------------------------------------------------------------

void TSynchroniserEcritureLocale::NettoyerCodesTemporaires() {
  // Every family the run wrote into, updated rows included, so that no row keeps the run's number.
  auto vider = [this](const char* Table, const char* ChampCodeTemp, const char* ChampThread) {
    KELQueryBuilder::Update()
        ->Table(Table)
        ->ColumnSetValue(ChampCodeTemp, 0)
        ->ColumnSetValue(ChampThread, 0)
        ->Where(ChampThread)
        ->Equal(static_cast<int64_t>(FThreadIdEnCours))
        ->Executer(FNomBaseSynchro);
  };
  std::exception_ptr erreur;
  auto essayer = [&erreur](const std::function<void()>& Action) {
    try {
      Action();
    } catch (...) {
      if (!erreur) erreur = std::current_exception();
    }
  };
  if (FEntetesEcrites) essayer([&] { vider("ECRITURE", "ECR_CODE_TEMP", "ECR_THREADID"); });
  if (FHistoEntetesEcrites) essayer([&] { vider("HISTO_ECRITURE", "HE_CODE_TEMP", "HE_THREADID"); });
  if (FLignesEcrites) essayer([&] { vider("LIGNE_ECRITURE", "LE_CODE_TEMP", "LE_THREADID"); });
  if (FHistoLignesEcrites) essayer([&] { vider("HISTO_LIGNE_ECRITURE", "HLE_CODE_TEMP", "HLE_THREADID"); });
  if (!FListeEchCodeTemp.empty()) essayer([&] { vider("ECHEANCE", "ECH_CODE_TEMP", "ECH_THREADID"); });
  FEntetesEcrites = FHistoEntetesEcrites = FLignesEcrites = FHistoLignesEcrites = false;
  if (erreur) std::rethrow_exception(erreur);
}

}  // namespace kel
