// The mapper's steps for the rows that carry codes of their own: entry headers, history headers, lines,
// history lines and due dates, with the payment approvals of lines and due dates, and the clearing of the
// temporary codes at the end of a run.
#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/memtable/MemTable.h"
#include "data/sql/KELSQL.h"
#include "entries/engine/BAPBAE.h"
#include "entries/engine/SynchroniserEcritureLocale.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

enum class TGenreValeurSynchro { Entier, Texte, Booleen, Date, Monnaie, Reel, Caractere, DateZeroInsertion, DateInsertion };

// One column of a statement: its name in the current table and in the history table (null: absent there).
// The memory tables name their columns as the database does.
struct TColonneSynchro {
  const char* Courante;
  const char* Histo;
  TGenreValeurSynchro Genre;
};

constexpr TColonneSynchro ColonnesEntete[] = {
    {"ECR_ANNEE", "HE_ANNEE", TGenreValeurSynchro::Entier},
    {"ECR_MOIS", "HE_MOIS", TGenreValeurSynchro::Entier},
    {"ECR_MON", "HE_MON", TGenreValeurSynchro::Caractere},
    {"ECR_EXT", "HE_EXT", TGenreValeurSynchro::Booleen},
    {"ECR_REF", "HE_REF", TGenreValeurSynchro::Texte},
    {"JNL_CODE", "JNL_CODE", TGenreValeurSynchro::Texte},
    {"ECR_GED", "HE_GED", TGenreValeurSynchro::Texte},
    {"ECR_IVOLTA", nullptr, TGenreValeurSynchro::Date},
    {"ECR_STATUT", "HE_STATUT", TGenreValeurSynchro::Entier},
    {"ECR_NOTE", "HE_NOTE", TGenreValeurSynchro::Texte},
    {"ECR_URL", "HE_URL", TGenreValeurSynchro::Texte},
    {"ECR_COL_VAL", "HE_COL_VAL", TGenreValeurSynchro::Texte},
    {"ECR_COL_SAI", "HE_COL_SAI", TGenreValeurSynchro::Texte},
    {"ECR_NUM_FEC", "HE_NUM_FEC", TGenreValeurSynchro::Entier},
    {"ECR_DATE_VAL", "HE_DATE_VAL", TGenreValeurSynchro::Date},
    {"ECR_DATE_SAI", "HE_DATE_SAI", TGenreValeurSynchro::Date},
    {"ECR_COL_ORG", "HE_COL_ORG", TGenreValeurSynchro::Texte},
    {"ECR_DATE_ORG", "HE_DATE_ORG", TGenreValeurSynchro::Date},
    {"ECR_TYPE_FACT", "HE_TYPE_FACT", TGenreValeurSynchro::Entier},
    {"ECR_TRANS", nullptr, TGenreValeurSynchro::DateZeroInsertion},
    {"ECR_DATE_VALEUR_IVOLTE", nullptr, TGenreValeurSynchro::DateZeroInsertion},
    {"ECR_EIC", nullptr, TGenreValeurSynchro::Entier},
};

// The history lines have no conversion flag in the dossier's structure: it is not written there.
constexpr TColonneSynchro ColonnesLigne[] = {
    {"LE_JOUR", "HLE_JOUR", TGenreValeurSynchro::Entier},
    {"LE_PIECE", "HLE_PIECE", TGenreValeurSynchro::Texte},
    {"LE_FACTURE", "HLE_FACTURE", TGenreValeurSynchro::Texte},
    {"LE_LIB", "HLE_LIB", TGenreValeurSynchro::Texte},
    {"LE_LET", "HLE_LET", TGenreValeurSynchro::Texte},
    {"LE_LETP1", "HLE_LETP1", TGenreValeurSynchro::Booleen},
    {"LE_LET_PARTIEL", "HLE_LET_PARTIEL", TGenreValeurSynchro::Booleen},
    {"LE_ANC", nullptr, TGenreValeurSynchro::Date},
    {"LE_RAPP", "HLE_RAPP", TGenreValeurSynchro::Date},
    {"LE_DEB_ORG", "HLE_DEB_ORG", TGenreValeurSynchro::Monnaie},
    {"LE_CRE_ORG", "HLE_CRE_ORG", TGenreValeurSynchro::Monnaie},
    {"LE_DEB_PIV", "HLE_DEB_PIV", TGenreValeurSynchro::Monnaie},
    {"LE_CRE_PIV", "HLE_CRE_PIV", TGenreValeurSynchro::Monnaie},
    {"LE_VAL_ECR", nullptr, TGenreValeurSynchro::Entier},
    {"LE_FOLIO", nullptr, TGenreValeurSynchro::Entier},
    {"LE_BQE_DOSSIER", nullptr, TGenreValeurSynchro::Entier},
    {"LE_BQE_TIERS", nullptr, TGenreValeurSynchro::Entier},
    {"LE_ORDRE", "HLE_ORDRE", TGenreValeurSynchro::Entier},
    {"CPT_CODE", "CPT_CODE", TGenreValeurSynchro::Texte},
    {"TVA_CODE", "TVA_CODE", TGenreValeurSynchro::Texte},
    {"LE_QTE", "HLE_QTE", TGenreValeurSynchro::Monnaie},
    {"LE_CHAMP_LIBRE1", "HLE_CHAMP_LIBRE1", TGenreValeurSynchro::Texte},
    {"LE_CHAMP_LIBRE2", "HLE_CHAMP_LIBRE2", TGenreValeurSynchro::Texte},
    {"LE_GED", "HLE_GED", TGenreValeurSynchro::Texte},
    {"LE_TAUX", "HLE_TAUX", TGenreValeurSynchro::Reel},
    {"LE_DATE_TVA", "HLE_DATE_TVA", TGenreValeurSynchro::Date},
    {"LE_CONV", nullptr, TGenreValeurSynchro::Booleen},
    {"LE_NOTE", "HLE_NOTE", TGenreValeurSynchro::Texte},
    {"LE_URL", "HLE_URL", TGenreValeurSynchro::Texte},
    {"UN_CODE", "UN_CODE", TGenreValeurSynchro::Texte},
    {"LE_REGL", "HLE_REGL", TGenreValeurSynchro::Texte},
    {"LE_CPT_TRF", nullptr, TGenreValeurSynchro::Texte},
    {"LE_QTE2", "HLE_QTE2", TGenreValeurSynchro::Monnaie},
    {"UN_CODE2", "UN_CODE2", TGenreValeurSynchro::Texte},
    {"LE_INFOS_EIC", nullptr, TGenreValeurSynchro::Texte},
    {"LE_DATE_LET", "HLE_DATE_LET", TGenreValeurSynchro::DateInsertion},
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

bool ChampTexteSynchro(const TField& Champ) {
  switch (Champ.DataType()) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftWideMemo: return true;
    default: return false;
  }
}

// The value of a column of the row, typed so that the builder writes it as a literal of its kind. A number or
// flag the dossier keeps in a text column (HE_NUM_FEC, HE_EXT, ECR_NUM_FEC) and the row leaves empty is written
// NULL, as the direct generators leave it: read as a number it would fail the whole run. So is an empty date.
Variant ValeurColonneSynchro(TMemTable& Table, const char* Champ, TGenreValeurSynchro Genre) {
  const TField& champ = Table.FieldByName(Champ);
  const bool nombre = Genre == TGenreValeurSynchro::Entier || Genre == TGenreValeurSynchro::Booleen ||
                      Genre == TGenreValeurSynchro::Monnaie || Genre == TGenreValeurSynchro::Reel;
  if (nombre && ChampTexteSynchro(champ) && (champ.IsNull() || Trim(champ.AsString()).empty())) return Variant();
  switch (Genre) {
    case TGenreValeurSynchro::Entier: {
      // A number kept as text in the dossier (ECR_NUM_FEC) goes as the text it is; an empty one as no value.
      const TFieldType type = champ.DataType();
      if (type == ftString || type == ftWideString || type == ftFixedChar || type == ftMemo || type == ftWideMemo)
        return champ.IsNull() || champ.AsString().empty() ? Variant() : Variant(champ.AsString());
      return Variant(champ.AsInteger());
    }
    case TGenreValeurSynchro::Texte: return Variant(champ.AsString());
    case TGenreValeurSynchro::Booleen: return Variant(champ.AsBoolean());
    case TGenreValeurSynchro::Date:
    case TGenreValeurSynchro::DateInsertion:
      // The empty date stays no value, as the generators leave it in their rows and the direct ones in the
      // dossier: written as day 0 it would read as a date of 30/12/1899 to whatever tests for no value.
      if (champ.IsNull() || champ.AsDateTime() == 0) return Variant();
      return Variant(VarDate{champ.AsDateTime()});
    case TGenreValeurSynchro::Monnaie: return Variant(champ.AsCurrency());
    case TGenreValeurSynchro::Reel: return Variant(champ.AsFloat());
    case TGenreValeurSynchro::Caractere: return Variant(PremierCaractereSynchro(champ.AsString(), Champ));
    case TGenreValeurSynchro::DateZeroInsertion: return Variant(VarDate{0});
  }
  return Variant();
}

// A value of a statement. No value goes as the literal NULL: the builder writes an empty value as '' on the
// SQL engines (only the Jet engine binds it as a parameter), which a date or a number column would keep.
SQLRef<ISQLValue> ValeurSQLSynchro(const Variant& Valeur) {
  if (Valeur.EstNonAssigne() || Valeur.EstNull()) return KELQueryBuilder::Value(std::string("NULL"))->Expression();
  return KELQueryBuilder::Value(Valeur);
}

}  // namespace

// A family of rows with codes of their own: where they go, and the column of their parent's code (null for
// headers, whose columns are ColonnesEntete; lines have ColonnesLigne).
struct TSynchroniserEcritureLocale::TFamilleSynchro {
  bool Histo;
  const char* Table;
  const char* ChampEcrCode;
  const char* ChampCode;
  const char* ChampCodeTemp;
  const char* ChampThread;
  const char* Titre;
  const char* Relecture;
};

bool TSynchroniserEcritureLocale::EcrireRangSynchro(TMemTable& Copie, const TFamilleSynchro& Famille, int32_t Code,
                                                    int32_t CodeServeur, int32_t CodeParent) {
  const bool existe = CodeServeur != 0;
  // A stored header loses its temporary code; a line goes under its parent's server code.
  SQLRef<ISQLUpdate> maj;
  SQLRef<ISQLInsert> ins;
  if (existe) {
    maj = KELQueryBuilder::Update()->Table(Famille.Table);
    maj = Famille.ChampEcrCode ? maj->ColumnSetValue(Famille.ChampEcrCode, CodeParent)
                               : maj->ColumnSetValue(Famille.ChampCodeTemp, 0);
  } else {
    ins = KELQueryBuilder::Insert()->Into(Famille.Table);
    if (Famille.ChampEcrCode) ins = ins->ColumnValue(Famille.ChampEcrCode, CodeParent);
    ins = ins->ColumnValue(Famille.ChampCodeTemp, Code);
  }
  const bool ligne = Famille.ChampEcrCode != nullptr;
  // The column kind written on insertion only (a stored row keeps its value).
  const TGenreValeurSynchro insertionSeule =
      ligne ? TGenreValeurSynchro::DateInsertion : TGenreValeurSynchro::DateZeroInsertion;
  const TColonneSynchro* debut = ligne ? std::begin(ColonnesLigne) : std::begin(ColonnesEntete);
  const TColonneSynchro* fin = ligne ? std::end(ColonnesLigne) : std::end(ColonnesEntete);
  for (const TColonneSynchro* c = debut; c != fin; ++c) {
    const char* nom = Famille.Histo ? c->Histo : c->Courante;
    if (nom == nullptr) continue;
    const SQLRef<ISQLValue> valeur = ValeurSQLSynchro(ValeurColonneSynchro(Copie, nom, c->Genre));
    if (existe) {
      if (c->Genre != insertionSeule) maj = maj->ColumnSetValue(nom, valeur);
    } else {
      ins = ins->ColumnValue(nom, valeur);
    }
  }
  if (existe) {
    maj = maj->ColumnSetValue(Famille.ChampThread, static_cast<int64_t>(FThreadIdEnCours));
    maj->Where(Famille.ChampCode)->Equal(CodeServeur)->Executer(FNomBaseSynchro);
  } else {
    ins = ins->ColumnValue(Famille.ChampThread, static_cast<int64_t>(FThreadIdEnCours));
    ins->Executer(FNomBaseSynchro);
  }
  return !existe;
}

// ---- Headers ----------------------------------------------------------------------------------------------

void TSynchroniserEcritureLocale::SynchroniserEcritures() {
  if (!FEcriture) return;
  SynchroniserEntetes(*FEcriture, {false, "ECRITURE", nullptr, "ECR_CODE", "ECR_CODE_TEMP", "ECR_THREADID",
                                   "Génération des écritures...",
                                   "SELECT ECR_CODE, ECR_CODE_TEMP FROM ECRITURE WHERE ECR_THREADID = %d"});
}

void TSynchroniserEcritureLocale::SynchroniserHistoEcritures() {
  if (!FHistoEcriture) return;
  SynchroniserEntetes(*FHistoEcriture,
                      {true, "HISTO_ECRITURE", nullptr, "HE_CODE", "HE_CODE_TEMP", "HE_THREADID",
                       "Génération des écritures d'historiques...",
                       "SELECT HE_CODE, HE_CODE_TEMP FROM HISTO_ECRITURE WHERE HE_THREADID = %d"});
}

void TSynchroniserEcritureLocale::SynchroniserEntetes(TMemTable& Copie, const TFamilleSynchro& Famille) {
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
      if (EcrireRangSynchro(Copie, Famille, code, FDictionnaireEcrCode[code], 0)) {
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

void TSynchroniserEcritureLocale::SynchroniserLignes(TMemTable& Copie, const TFamilleSynchro& Famille) {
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
        if (EcrireRangSynchro(Copie, Famille, code, FDictionnaireLeCode[code], parent)) {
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
  // In one write block, as the lines: over the service the purges and inserts go in a few calls.
  DansBlocTransactionnel([&] {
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
  });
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
