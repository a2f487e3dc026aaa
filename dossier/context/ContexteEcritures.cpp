// What the entry engine reads of the open dossier (see the header). Journals are searched by key in the
// JOURNAL table lent by the accounting data module; accounts and the validation date are read from the
// dossier database by statement, so that no shared table's cursor moves under a caller walking it; rates
// come from the commons data module's PARITES_JOUR, searched on its primary key (code, date).
#include "dossier/context/ContexteEcritures.h"

#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/engines/KELFonctionsSQLite.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

using outils_dossier::AliasDossier;

using outils_dossier::Journal;

using outils_dossier::PremiereLettre;

}  // namespace

int32_t NatureJournal(const std::string& Journal_) {
  const TMemTable* j = Journal(Journal_);
  thread_local outils_dossier::TColonne colonne("JNL_NATURE");
  return j == nullptr ? -1 : colonne.De(*j).AsInteger();
}

std::string TypeJournal(const std::string& Journal_) {
  const TMemTable* j = Journal(Journal_);
  thread_local outils_dossier::TColonne colonne("JNL_TYPE");
  return j == nullptr ? std::string() : colonne.De(*j).AsString();
}

std::string LibelleJournal(const std::string& Journal_) {
  const TMemTable* j = Journal(Journal_);
  return j == nullptr ? std::string() : j->FieldByName("JNL_LIB").AsString();
}

std::string MonnaieJournal(const std::string& Journal_) {
  const TMemTable* j = Journal(Journal_);
  return j == nullptr ? std::string("E") : j->FieldByName("JNL_MON").AsString();
}

std::string DernierePieceJournal(const std::string& Journal_) {
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  const TMemTable* j = Journal(Journal_);
  return j == nullptr ? std::string() : j->FieldByName("JNL_DER_PIECE").AsString();
}

std::string LibelleCompte(const std::string& Compte, int32_t Langue) {
  // COMPTE and COLLECTIF are the two halves of the one COMPTE table (CPT_COL), whose key is the code: at
  // most one row answers, whichever half it belongs to.
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      AliasDossier, "SELECT * FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(Compte));
  if (requete->IsEmpty()) return std::string();
  if (Langue > 0) {
    // A language without its own column, or without a translation, falls back on the main label.
    const TField* traduit = requete->FindField("CPT_LIB" + std::to_string(Langue));
    if (traduit != nullptr && !traduit->AsString().empty()) return traduit->AsString();
  }
  return requete->FieldByName("CPT_LIB").AsString();
}

bool EstCompteBilan(const std::string& Compte) {
  return !Compte.empty() && Compte[0] >= '1' && Compte[0] <= '5';
}
bool EstCompteCharge(const std::string& Compte) { return EstPrefixeDe("6", Compte); }
bool EstCompteProduit(const std::string& Compte) { return EstPrefixeDe("7", Compte); }
bool EstCompteTVA(const std::string& Compte) { return EstPrefixeDe("445", Compte); }

bool SaisieSuperviseeActive() {
  const TTablesDossier& tables = TablesDossier();
  char lettre = 'C';
  if (DossierOuvert()) lettre = PremiereLettre(TableContexte(tables.PARAMETRE), "PAR_SAISIE_SUPERV");
  if (lettre == 'C') lettre = PremiereLettre(TableContexte(tables.CABINET_PARAMETRE), "CAB_SAISIE_SUPERV");
  return lettre == 'O';
}

TDateTime DerniereDateValidation() {
  std::unique_ptr<TKELQuery> requete =
      KELBdd::CreerRequete(AliasDossier, "SELECT MAX(ECR_DATE_VAL) AS DATEMAX FROM ECRITURE");
  if (requete->IsEmpty()) return 0;
  const TField& champ = requete->FieldByName("DATEMAX");
  // The file engines bring a computed date back as its stored text (empty for the NULL of MAX over no row).
  if (champ.DataType() == ftDate || champ.DataType() == ftDateTime) return champ.AsDateTime();
  TDateTime date = 0;
  return KELFonctionsSQLite::LireDateHeure(champ.AsString(), date) ? date : 0;
}

double TauxParite(const std::string& Monnaie, bool Exact, TDateTime LaDate) {
  TKELTable* table = DataModuleBDDCommun().TablePARITES_JOUR();
  TMemTable& t = TableContexte(table);
  // The primary key (code, date) orders the currency's rows by date; its first row is the earliest rate.
  if (!t.FindKey({Monnaie})) return 0;
  const double jour = std::floor(LaDate);
  const TBookmark premier = t.GetBookmark();
  TBookmark retenu = premier;
  int32_t nombre = 0;
  bool trouve = false;
  for (; !t.Eof() && t.FieldByName("PARITES_CODE").AsString() == Monnaie; t.Next()) {
    ++nombre;
    const double date = std::floor(t.FieldByName("PARITES_JOUR_DATE").AsDateTime());
    if (Exact ? date == jour : date <= jour) {
      retenu = t.GetBookmark();
      trouve = true;
    }
  }
  // A currency with a single rate takes it whatever its date; otherwise an exact search that found no row
  // of that day gives 0, and a date before every rate takes the first one.
  if (nombre > 1 && Exact && !trouve) return 0;
  t.GotoBookmark(nombre == 1 ? premier : retenu);
  return t.FieldByName(MultiDeviseDiviser() ? "PARITES_JOUR_TAUX_DIV" : "PARITES_JOUR_TAUX").AsFloat();
}

Currency ConvertirDevise(char MonnaieCible, char MonnaieSource, double Taux, Currency Montant, TDateTime LaDate) {
  if (Montant == Currency()) return Currency();
  if (MonnaieSource == MonnaieCible) return Montant;
  if (MonnaieSource == 'F') return ConvertirFrancEuro('E', Montant, LaDate);
  const double taux = Taux != 0 ? Taux : TauxParite(std::string(1, MonnaieSource), false, LaDate);
  if (taux == 0) throw EGestion(Format("Monnaie \"%s\" non gérée !", std::string(1, MonnaieSource).c_str()));
  const double montant = Montant.EnDouble();
  return KELFormater::ArrondiMonnetaire(MultiDeviseDiviser() ? montant / taux : montant * taux);
}

}  // namespace kel
