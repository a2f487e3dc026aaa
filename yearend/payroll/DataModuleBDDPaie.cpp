// The payroll data module (see DataModuleBDDPaie.h).
#include "yearend/payroll/DataModuleBDDPaie.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "yearend/payroll/EntretienDossierPaie.h"
#include "yearend/payroll/GestionDsn.h"
#include "yearend/payroll/InfosVariables.h"
#include "yearend/payroll/MajPaie.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

std::string DansRepertoire(const std::string& Repertoire, const std::string& Nom) {
  return (fs::path(Repertoire) / Nom).string();
}

// The queue's rows were made for the base that did not open: they must not reach the recomputation.
void AbandonnerFileRecalcul() {
  // The callers run this while an opening is failing, one of them inside a catch block that
  // rethrows, so an error raised here must not take the place of the one they report.
  try {
    KELBdd::DetruireTableTemp("DB_TEMP", "TMP_RECALCUL");
  } catch (const std::exception&) {
    // No temporary database in this process: no queue either.
  }
}

const KELValSQL& SQLJet() { return KELValSQLJet::Instance(); }

// The holder is a local static, built on first use, so it exists however early
// DefinirVerrouMajCommunPaie is called. It stays empty until then, and OuvrirCommunAvecAttente
// tests for that.
TVerrouMajCommunPaie& VerrouMajCommun() {
  static TVerrouMajCommunPaie verrou;
  return verrou;
}

// How a fund column is compared and written.
enum class TGenre { Texte, Entier, Reel, Booleen };
// Genre drives both the literal written by Litteral and the comparison made by MemeValeur, so a
// wrong kind spoils the copy as well as the test for a firm's own change.
struct TColonne {
  const char* Nom;
  TGenre Genre;
};

// A fund table merged from the delivered base: its key, its compared and copied columns, its version column.
struct TTableCaisse {
  // The names go into the SQL text as they stand, without quoting. Cle must identify one row,
  // because the merge reads only the first row its condition finds and then updates or deletes by
  // that same condition.
  const char* Table;
  std::vector<TColonne> Cle, Colonnes;
  const char* Version;
  // Only the firm's rows of a "#" fund may be deleted when the delivered base no longer has them.
  bool SuppressionDiese;
};

const std::vector<TTableCaisse>& TablesCaisses() {
  using G = TGenre;
  // The version column is stated for each table because it can't be derived from the other names:
  // VAR_CAISSE has VARC_ columns but VC_VERSION_CAISSE.
  static const std::vector<TTableCaisse> tables = {
      {"LIGNE_CAISSE",
       {{"TB_CODE", G::Texte}, {"RUB_CODE", G::Entier}},
       {{"PODC_SAL_DEB", G::Texte}, {"PODC_SAL_CRE", G::Texte}, {"PODC_CHG_DEB", G::Texte}, {"PODC_CHG_CRE", G::Texte},
        {"PODC_EXCLURE", G::Booleen}, {"PODC_NAT_ASS", G::Texte}, {"PODC_CODE_ORG", G::Texte},
        {"PODC_CODE_INST", G::Texte}, {"LD_CODE", G::Texte}, {"PODC_CODE_SPEC", G::Texte}, {"PODC_CODE_QUAL", G::Texte},
        {"PODC_LIB", G::Texte}},
       "PODC_VERSION_CAISSE",
       true},
      {"LIBELLE_DUCS",
       {{"TB_CODE", G::Texte}, {"LD_CODE", G::Texte}},
       {{"LD_LIB", G::Texte}, {"LD_FORMAT", G::Texte}, {"LD_PLAF", G::Booleen}, {"LD_DEPLAF", G::Booleen}},
       "LD_VERSION_CAISSE",
       false},
      {"VAR_CAISSE",
       {{"TB_CODE", G::Texte}, {"VARC_CODE", G::Entier}, {"VARC_ANNEE", G::Entier}, {"VARC_MOIS", G::Entier}},
       {{"VARC_CRDS", G::Booleen}, {"VARC_TCPP", G::Booleen}, {"VARC_TX_SAL", G::Reel}, {"VARC_TX_PAT", G::Reel},
        {"VARC_BASE_SAL", G::Reel}, {"VARC_MT_SAL", G::Reel}, {"VARC_BASE_PAT", G::Reel}, {"VARC_MT_PAT", G::Reel},
        {"VARC_EXCEDENT_RETPREV", G::Entier}, {"VARC_FORF_SOC", G::Booleen}},
       "VC_VERSION_CAISSE",
       false},
  };
  return tables;
}

// The column's value as a literal of the statement (NULL kept).
std::string Litteral(const TField& Champ, TGenre Genre) {
  if (Champ.IsNull()) return "NULL";
  switch (Genre) {
    case TGenre::Texte: return SQLJet().Texte(Champ.AsString());
    case TGenre::Entier: return std::to_string(Champ.AsInteger());
    case TGenre::Reel: return KELValSQL::Double(Champ.AsFloat());
    case TGenre::Booleen: return SQLJet().Booleen(Champ.AsBoolean());
  }
  return "NULL";
}

// Texts and amounts are compared as their text, integers and flags by value; NULL equals only NULL, except
// that a flag reads false either way.
bool MemeValeur(const TField& A, const TField& B, TGenre Genre) {
  // Flags are handled before the NULL test, so a NULL flag equals a false one. For the other kinds
  // a NULL against a value is a difference.
  if (Genre == TGenre::Booleen) return A.AsBoolean() == B.AsBoolean();
  if (A.IsNull() || B.IsNull()) return A.IsNull() == B.IsNull();
  if (Genre == TGenre::Entier) return A.AsInteger() == B.AsInteger();
  return A.AsString() == B.AsString();
}

std::string Liste(const std::vector<TColonne>& Colonnes) {
  std::string texte;
  for (const TColonne& c : Colonnes) texte += (texte.empty() ? "" : ", ") + std::string(c.Nom);
  return texte;
}

// Builds the WHERE text that finds the same row in the other base, so Ligne must have selected
// every key column. A NULL key part becomes IS NULL, since "= NULL" matches no row in SQL.
std::string ConditionCle(const TTableCaisse& T, TKELQuery& Ligne) {
  std::string condition;
  for (const TColonne& c : T.Cle) {
    const TField& f = Ligne.FieldByName(c.Nom);
    condition += (condition.empty() ? "" : " AND ") + std::string(c.Nom) +
                 (f.IsNull() ? std::string(" IS NULL") : " = " + Litteral(f, c.Genre));
  }
  return condition;
}

// One fund table of the firm merged with the delivered rows newer than the firm's version Firme.
void FusionnerTableCaisse(const TTableCaisse& T, int32_t Firme) {
  // The same list serves the SELECT and the INSERT, so its order (key, compared columns, version)
  // must stay the order in which the values are assembled below.
  const std::string colonnes = Liste(T.Cle) + ", " + Liste(T.Colonnes) + ", " + T.Version;
  auto livrees = KELBdd::CreerRequete(
      "DB_C_PAIEVR", Format("SELECT %s FROM %s WHERE (%s > %d) ", colonnes, T.Table, T.Version, Firme));
  // With Firme at 12, only the delivered rows of version 13 and above come through here. Older
  // ones were dealt with when the firm's base reached version 12.
  for (; !livrees->Eof(); livrees->Next()) {
    const int32_t version = livrees->FieldByName(T.Version).AsInteger();
    const std::string cle = ConditionCle(T, *livrees);
    auto firme = KELBdd::CreerRequete("DB_C_PAIE", Format("SELECT %s FROM %s WHERE %s", colonnes, T.Table, cle));
    // Each value is followed by a comma, so the version number closes the list without any special
    // case for the last column.
    if (firme->Eof()) {
      std::string valeurs;
      for (const auto* groupe : {&T.Cle, &T.Colonnes})
        for (const TColonne& c : *groupe) valeurs += Litteral(livrees->FieldByName(c.Nom), c.Genre) + ", ";
      KELBdd::ExecuterSQL("DB_C_PAIE",
                          Format("INSERT INTO %s (%s) VALUES (%s%d)", T.Table, colonnes, valeurs, version));
      continue;
    }
    // The firm's row falls into one of three cases. Against a delivered version 7, a row at 0 is
    // compared and at most gets its version, a row at 5 is overwritten, and a row at 7 or more is
    // left alone.
    const int32_t versionFirme = firme->FieldByName(T.Version).AsInteger();
    if (versionFirme == 0) {
      bool egale = true;
      for (const TColonne& c : T.Colonnes)
        egale = egale && MemeValeur(firme->FieldByName(c.Nom), livrees->FieldByName(c.Nom), c.Genre);
      // Only the version is written, as the columns already agree. From then on the row counts as
      // a delivered one: a later version may overwrite it, and the deletion pass below considers
      // it.
      if (egale)
        KELBdd::ExecuterSQL("DB_C_PAIE", Format("UPDATE %s SET %s = %d WHERE %s", T.Table, T.Version, version, cle));
    } else if (versionFirme < version) {
      std::string affectations;
      for (const TColonne& c : T.Colonnes)
        affectations += std::string(c.Nom) + " = " + Litteral(livrees->FieldByName(c.Nom), c.Genre) + ", ";
      KELBdd::ExecuterSQL("DB_C_PAIE", Format("UPDATE %s SET %s%s = %d WHERE %s", T.Table, affectations, T.Version,
                                              version, cle));
    }
  }
  // The versioned rows the delivered base no longer holds.
  auto firme = KELBdd::CreerRequete("DB_C_PAIE", Format("SELECT %s, %s FROM %s WHERE %s <> 0", Liste(T.Cle), T.Version,
                                                         T.Table, T.Version));
  // The keys are collected first and deleted after the loop, so the table doesn't change under the
  // query that is walking through it.
  std::vector<std::string> supprimees;
  for (; !firme->Eof(); firme->Next()) {
    // rfind with position 0 is a prefix test: "#A1" goes on to the check, "A#1" is skipped. Rows
    // of version 0 never get here, because the query leaves them out.
    if (T.SuppressionDiese && firme->FieldByName("TB_CODE").AsString().rfind('#', 0) != 0) continue;
    const std::string cle = ConditionCle(T, *firme);
    // The delivered base is searched without a version limit. A row that has not changed for many
    // versions is still delivered and must not be taken for a removed one.
    if (KELBdd::CompterNbEnregRequete("DB_C_PAIEVR", Format("SELECT %s FROM %s WHERE %s", T.Cle[0].Nom, T.Table, cle)) == 0)
      supprimees.push_back(cle);
  }
  for (const std::string& cle : supprimees) KELBdd::ExecuterSQL("DB_C_PAIE", Format("DELETE FROM %s WHERE %s", T.Table, cle));
}

// The dossier's neighbouring years, by alias: N-1 .. N-4, then N+1.
constexpr int32_t NbVoisines = 5;
// Index 0 gives -1, index 3 gives -4 and index 4 gives +1. With FMillesime at 2024 the slots stand
// for 2023, 2022, 2021, 2020 and 2025. AliasVoisine must follow the same order.
int32_t DecalageVoisine(int32_t i) { return i < 4 ? -(i + 1) : 1; }
std::string AliasVoisine(int32_t i) { return i < 4 ? "DB_D_PAIE_NM" + std::to_string(i + 1) : "DB_D_PAIE_NP1"; }

}  // namespace

// Held through a pointer so that the header needs only forward declarations of the database and
// wait window types.
struct TDataModuleBDDPaie::TDonnees {
  // The opening's own wait window, for a caller that has none.
  TAttente AttenteOuvrirCommun{"AttenteOuvrirCommun"};
  TKELDataBase DatabaseC_PAIE, DatabaseC_PAIEVR, DatabaseD_PAIE;
  // N-1 .. N-4, then N+1.
  TKELDataBase Voisines[NbVoisines];
  // DosCode is set once the year's base has opened. EtaCodeDossier is derived from it and means
  // something only while EtaCodeConnu is true.
  std::string DosCode, EtaCodeDossier;
  bool EtaCodeConnu = false;
};

TDataModuleBDDPaie::TDataModuleBDDPaie() : D(std::make_unique<TDonnees>()) {
  D->AttenteOuvrirCommun.SetTitre("Patientez...");
  D->AttenteOuvrirCommun.SetTexte("Ouverture des communs (Paylora)...");
  const std::pair<TKELDataBase*, const char*> bases[] = {
      {&D->DatabaseC_PAIE, "DB_C_PAIE"}, {&D->DatabaseC_PAIEVR, "DB_C_PAIEVR"}, {&D->DatabaseD_PAIE, "DB_D_PAIE"}};
  for (const auto& [base, alias] : bases) {
    // Adding 3 skips "DB_", so "DB_C_PAIE" gives the object name "DatabaseC_PAIE". The neighbours
    // get theirs the same way through substr(3).
    base->SetName(std::string("Database") + (alias + 3));
    base->SetDatabaseName(alias);
  }
  for (int32_t i = 0; i < NbVoisines; ++i) {
    const std::string alias = AliasVoisine(i);
    D->Voisines[i].SetName("Database" + alias.substr(3));
    D->Voisines[i].SetDatabaseName(alias);
    // Every year of a dossier has the layout of the payroll year base.
    D->Voisines[i].SetNomFichierStruct("DB_D_PAIE");
  }
}

// The variables' module and the holiday object are released before the bases close. When this runs
// from reset(), the process holder is already empty, so MillesimePaie() answers 0 here.
TDataModuleBDDPaie::~TDataModuleBDDPaie() {
  LibererModuleInfosVariables();
  DefinirGestJourFerie(nullptr);
  for (TKELDataBase& base : D->Voisines) base.Close();
  for (TKELDataBase* base : {&D->DatabaseD_PAIE, &D->DatabaseC_PAIEVR, &D->DatabaseC_PAIE}) base->Close();
}

TKELDataBase& TDataModuleBDDPaie::DatabaseC_PAIE() const { return D->DatabaseC_PAIE; }
TKELDataBase& TDataModuleBDDPaie::DatabaseC_PAIEVR() const { return D->DatabaseC_PAIEVR; }
TKELDataBase& TDataModuleBDDPaie::DatabaseD_PAIE() const { return D->DatabaseD_PAIE; }
TKELDataBase& TDataModuleBDDPaie::DatabaseD_PAIE_NP1() const { return D->Voisines[4]; }

// N is checked before it is used as an index: 1 reaches slot 0 and 4 reaches slot 3. The object is
// returned whether its base is connected or not, so callers test Connected() themselves.
TKELDataBase& TDataModuleBDDPaie::ObtenirDataBaseNM(int32_t N) const {
  if (N < 1 || N > 4) throw EGestion(Format("Base de données \"DB_D_PAIE_NM%d\" introuvable !", N));
  return D->Voisines[N - 1];
}

// The alias must match exactly, letter case included. Any other name answers false, the commons'
// aliases among them.
bool TDataModuleBDDPaie::BaseDPaieConnecte(const std::string& Base) const {
  if (Base == "DB_D_PAIE") return D->DatabaseD_PAIE.Connected();
  for (int32_t i = 0; i < NbVoisines; ++i)
    if (Base == AliasVoisine(i)) return D->Voisines[i].Connected();
  return false;
}

// Keeps two cases apart: -1 for a base that is not connected, 0 for a connected base whose VERSION
// table has no row.
int32_t TDataModuleBDDPaie::ObtenirVersionBase(TBasePaie Base) const {
  TKELDataBase* base = nullptr;
  switch (Base) {
    case TBasePaie::bpCPaieVR: base = &D->DatabaseC_PAIEVR; break;
    case TBasePaie::bpCPaie: base = &D->DatabaseC_PAIE; break;
    // The enumeration goes from N-4 up to N-1 while the slots start at N-1, so the indexes run
    // backwards here.
    case TBasePaie::bpDPaieNM4: base = &D->Voisines[3]; break;
    case TBasePaie::bpDPaieNM3: base = &D->Voisines[2]; break;
    case TBasePaie::bpDPaieNM2: base = &D->Voisines[1]; break;
    case TBasePaie::bpDPaieNM1: base = &D->Voisines[0]; break;
    case TBasePaie::bpDPaie: base = &D->DatabaseD_PAIE; break;
    case TBasePaie::bpDPaieNP1: base = &D->Voisines[4]; break;
  }
  if (base == nullptr) throw EGestion("TDataModuleBDDPaie.ObtenirVersionBase: Base de donnée inconnue !");
  if (!base->Connected()) return -1;
  auto q = KELBdd::CreerRequete(*base, "SELECT VER_NUM FROM VERSION");
  return q->Eof() ? 0 : q->FieldByName("VER_NUM").AsInteger();
}

// An empty function takes the lock away again: the next opening of the commons then runs its
// update directly.
void DefinirVerrouMajCommunPaie(TVerrouMajCommunPaie Verrou) { VerrouMajCommun() = std::move(Verrou); }

void TDataModuleBDDPaie::OuvrirCommun(TAttente* AttenteOuverture) {
  if (AttenteOuverture != nullptr) {
    OuvrirCommunAvecAttente(*AttenteOuverture);
    return;
  }
  // The window only shows the work: a failure goes on to the caller as it came, and is reported there once.
  std::exception_ptr echec;
  // The callback lives in a member but refers to the local echec, so it must not outlast this
  // call. That is why SurTraitement is emptied on both ways out, after a normal end and after an
  // exception.
  D->AttenteOuvrirCommun.SurTraitement = [this, &echec](TAttente* Sender) {
    try {
      OuvrirCommunAvecAttente(Sender != nullptr ? *Sender : D->AttenteOuvrirCommun);
    } catch (const EFinProcessus&) {
      // The end of the program is not kept for later like other failures: it goes straight up
      // through the window.
      throw;
    } catch (...) {
      echec = std::current_exception();
    }
  };
  try {
    D->AttenteOuvrirCommun.Executer();
  } catch (...) {
    D->AttenteOuvrirCommun.SurTraitement = nullptr;
    throw;
  }
  D->AttenteOuvrirCommun.SurTraitement = nullptr;
  // Rethrowing the stored pointer keeps the exception's own type, so callers can catch it as if no
  // window had stood in between.
  if (echec) std::rethrow_exception(echec);
}

void TDataModuleBDDPaie::OuvrirCommunAvecAttente(TAttente& Attente) {
  (void)Attente;
  const std::string& commun = ParametrageCommun().RepCommun;
  // Both bases must be open before the update below, which compares the one with the other.
  InitBDD(&D->DatabaseC_PAIE, DansRepertoire(commun, "C_PAIE.MDB"), true);
  InitBDD(&D->DatabaseC_PAIEVR, DansRepertoire(commun, "C_PAIEVR.MDB"), true);
  // The fund parameters come first, then the payroll parameter update. Both run inside the same
  // lock when one is installed.
  auto miseAJour = [this] {
    MettreAJourParametresCaisses();
    if (ExecuterMaj) {
      TMajPaie maj;
      maj.MettreAJour(true);
    }
  };
  if (VerrouMajCommun())
    VerrouMajCommun()(KELFichier::TrouverSansCasse(DansRepertoire(commun, "C_PAIE.MDB")), miseAJour);
  else
    miseAJour();
  // Replaces any earlier holiday object, so the new one must be given the dossier's list again if
  // a payroll base is already open. OuvrirDossier refuses to finish without this object.
  DefinirGestJourFerie(std::make_unique<TGestJourFerie>());
  if (D->DatabaseD_PAIE.Connected()) GestJourFerie()->ChargerListeDossier();
}

void TDataModuleBDDPaie::MettreAJourParametresCaisses() {
  auto lue = KELBdd::CreerRequete("DB_C_PAIE", "SELECT VER_CAI_NUM FROM VERSION_CAISSE");
  const bool sansLigne = lue->Eof();
  const int32_t firme = sansLigne ? 0 : lue->FieldByName("VER_CAI_NUM").AsInteger();
  // Each query is released once its number is read, before the write block opens on the firm's
  // base.
  lue.reset();
  auto livree = KELBdd::CreerRequete("DB_C_PAIEVR", "SELECT VER_CAI_NUM FROM VERSION_CAISSE");
  const int32_t delivree = livree->Eof() ? 0 : livree->FieldByName("VER_CAI_NUM").AsInteger();
  livree.reset();
  TBlocEcriture bloc = TBlocEcriture::SurBase(D->DatabaseC_PAIE, true);
  // Without this row the closing UPDATE of VERSION_CAISSE, which has no WHERE, would change
  // nothing and the merge would run again at each opening.
  if (sansLigne) KELBdd::ExecuterSQL("DB_C_PAIE", "INSERT INTO VERSION_CAISSE (VER_CAI_NUM) VALUES (0)");
  // With the firm at 12 and a delivered 15 the merge runs. At equal numbers, or with the firm
  // ahead, nothing is touched.
  if (firme < delivree) {
    // Fund types: added or refreshed, never deleted; a type the firm changed (version 0) stays its own.
    auto types = KELBdd::CreerRequete("DB_C_PAIEVR",
                                      "SELECT TB_CODE, TB_LIB, TB_OPS, TB_VERSION_CAISSE FROM TYPE_BORDEREAU ORDER BY TB_CODE ");
    for (; !types->Eof(); types->Next()) {
      const std::string code = types->FieldByName("TB_CODE").AsString();
      const std::string lib = types->FieldByName("TB_LIB").AsString();
      std::string ops = types->FieldByName("TB_OPS").AsString();
      // A type delivered without a TB_OPS is written to the firm's base with "T".
      if (ops.empty()) ops = "T";
      const int32_t version = types->FieldByName("TB_VERSION_CAISSE").AsInteger();
      auto type = KELBdd::CreerRequete("DB_C_PAIE", "SELECT TB_LIB, TB_OPS, TB_VERSION_CAISSE FROM TYPE_BORDEREAU WHERE "
                                                    "TB_CODE = " + SQLJet().Texte(code));
      if (type->Eof()) {
        KELBdd::ExecuterSQL("DB_C_PAIE", Format("INSERT INTO TYPE_BORDEREAU (TB_CODE, TB_LIB, TB_OPS, TB_VERSION_CAISSE) "
                                                "VALUES (%s, %s, %s, %d)",
                                                SQLJet().Texte(code), SQLJet().Texte(lib), SQLJet().Texte(ops), version));
        continue;
      }
      const int32_t versionFirme = type->FieldByName("TB_VERSION_CAISSE").AsInteger();
      // With a delivered fund version of 15, a type already at 15 is skipped, one at 0 is kept as
      // the firm's own, and one at 12 is rewritten if its label, its TB_OPS or its version
      // differs.
      if (versionFirme != 0 && versionFirme != delivree &&
          (type->FieldByName("TB_LIB").AsString() != lib ||
           type->FieldByName("TB_OPS").AsString() != types->FieldByName("TB_OPS").AsString() || versionFirme != version))
        KELBdd::ExecuterSQL("DB_C_PAIE", Format("UPDATE TYPE_BORDEREAU SET TB_LIB = %s, TB_OPS = %s, TB_VERSION_CAISSE = "
                                                "%d WHERE TB_CODE = %s",
                                                SQLJet().Texte(lib), SQLJet().Texte(ops), version, SQLJet().Texte(code)));
    }
    // Every table is merged against the version read at the start. The new number is written last,
    // in the same block, so it is never stored without the rows it stands for.
    for (const TTableCaisse& table : TablesCaisses()) FusionnerTableCaisse(table, firme);
    KELBdd::ExecuterSQL("DB_C_PAIE", Format("UPDATE VERSION_CAISSE SET VER_CAI_NUM = %d", delivree));
  }
  bloc.Terminer();
}

// Close the dossier before the commons: FermerDossier needs the holiday object released here and
// throws EGestJourFerie without it while a payroll base is connected.
void TDataModuleBDDPaie::FermerCommun() {
  // The variables' caches go with the commons: what was written since is read anew at the next opening.
  LibererModuleInfosVariables();
  DefinirGestJourFerie(nullptr);
  D->DatabaseC_PAIEVR.Close();
  D->DatabaseC_PAIE.Close();
}

// The commons must be open first: the statements are read from "DB_C_PAIE", and the holiday object
// is created by OuvrirCommun.
bool TDataModuleBDDPaie::OuvrirDossier(const std::string& CodeDossier, bool Script, bool VerifierReparerCompacterSiBesoin,
                                       bool LeverErreurSiPasOuvert) {
  (void)VerifierReparerCompacterSiBesoin;
  // FermerDossier puts the year back to 0, and the refusals below go through it, so a caller sets
  // FMillesime again before each new attempt.
  if (FMillesime == 0) throw EGestion("Millesime de \"Paie\" non indiqué ! Ouverture du dossier impossible !");
  const std::string cabinet = CodeCabinetEnCours();
  // The payroll years live under the payroll folder of the configuration, not the accounting one.
  const std::string repertoire = RepDossierPaie(cabinet, CodeDossier);
  std::string fichier =
      KELFichier::TrouverSansCasse(DansRepertoire(repertoire, "D_PAIE" + std::to_string(FMillesime) + ".MDB"));
  bool ouvert = false;
  try {
    if (!KELFichier::Existe(fichier)) {
      const std::string modele = KELFichier::TrouverSansCasse(DansRepertoire(RepertoireBase(), "D_PAIE.MDB"));
      // The overloads taking an error code report a file system failure without throwing, and
      // copy_options::none never replaces a file that is already there.
      std::error_code ec;
      fs::create_directories(repertoire, ec);
      // A failed copy is left to the opening, which names the missing file.
      fs::copy_file(modele, fichier, fs::copy_options::none, ec);
    }
    D->DatabaseD_PAIE.Close();
    ouvert = InitBDDDossier(cabinet, CodeDossier, &D->DatabaseD_PAIE, fichier, Script);
  } catch (...) {
    AbandonnerFileRecalcul();
    throw;
  }
  if (!ouvert) {
    AbandonnerFileRecalcul();
    if (LeverErreurSiPasOuvert) throw EGestion("Impossible d'ouvrir le dossier !");
    return false;
  }
  // Set only now, so a failed opening leaves the previous code in place. The cached establishment
  // code was derived from the old one and has to be dropped with it.
  D->DosCode = CodeDossier;
  ReinitialiserEtaCodeDossierEnCours();
  // The dossier's record says it has a payroll (an update run without the commons has no record open).
  if (TKELTable* dossiers = DataModuleBDDCommun().TableDOSSIER(); dossiers != nullptr && dossiers->Active())
    AjouterApplisDossier(cabinet, CodeDossier, {aPaie});
  // The neighbouring years whose file is there; a missing one stays closed.
  for (int32_t i = 0; i < NbVoisines; ++i) {
    // Closed first in every case: when this dossier has no file for that year, the slot would
    // otherwise still show the year of the dossier opened before.
    D->Voisines[i].Close();
    const std::string voisin = KELFichier::TrouverSansCasse(
        DansRepertoire(repertoire, "D_PAIE" + std::to_string(FMillesime + DecalageVoisine(i)) + ".MDB"));
    // The answer is not used, so a neighbour that reports it did not open doesn't stop the
    // dossier. BaseDPaieConnecte tells which ones are there.
    if (KELFichier::Existe(voisin)) InitBDDDossier(cabinet, CodeDossier, &D->Voisines[i], voisin, Script);
  }
  // The accounting program reads the payroll base without updating it: one older than its script is refused.
  if (AppliEnCours().count(aCompta) != 0) {
    const std::string script = NomFichierScriptMAJ("D_PAIE");
    // Without a script the expected version is 0, which no connected base falls below, so the
    // check passes. With a script at 120, a base at 118 is refused.
    const int32_t attendue = KELFichier::Existe(script) ? LireVersionDeclaree(script, "D_PAIE") : 0;
    const int32_t actuelle = ObtenirVersionBase(TBasePaie::bpDPaie);
    if (actuelle < attendue) {
      FermerDossier();
      KelMessageDlg::Afficher(Format("Récupération impossible ! \r\nVotre version de base de données de paie (%d) est "
                                     "differente de celle attendue (%d).\r\nAvant cette opération le dossier de paie doit "
                                     "être à jour. Merci de l’ouvrir au préalable dans Paylora.",
                                     actuelle, attendue),
                              mtInformation, mbOKSeul);
      return false;
    }
  }
  // The parameter table holds one row: the others go, an empty table gets one.
  const std::string parametre = NomTableParametre("DB_D_PAIE");
  auto lignes = KELBdd::CreerRequete("DB_D_PAIE", "SELECT PAR_CODE FROM " + parametre);
  if (lignes->Eof()) {
    KELBdd::ExecuterSQL("DB_D_PAIE", "INSERT INTO " + parametre + " (PAR_CODE) VALUES (1)");
  } else {
    // The row kept is the first one the query returns. Next() only finds out whether there is a
    // second, so the DELETE is sent only when there is something to remove: with codes 1 and 2
    // read in that order, 2 goes.
    const int32_t garde = lignes->FieldByName("PAR_CODE").AsInteger();
    lignes->Next();
    if (!lignes->Eof())
      KELBdd::ExecuterSQL("DB_D_PAIE", "DELETE FROM " + parametre + " WHERE PAR_CODE <> " + std::to_string(garde));
  }
  lignes.reset();
  // The base belongs to this dossier: linked on its first opening, then checked, its password with it. A base
  // copied from another dossier is closed again (the messages say why).
  bool securite = false;
  {
    // The inner block closes this table before FermerDossier may close the base it belongs to.
    std::unique_ptr<TKELTable> table = KELBdd::CreerTable(D->DatabaseD_PAIE, parametre, "PrimaryKey");
    LierBaseAuDossier(*table, CodeDossier);
    // The password is checked only when the link matches, so a base of another dossier never gets
    // that far.
    securite = VerifierLiaisonBaseDossier(*table, CodeDossier) && VerifierMDPDossierBDD(*table, CodeDossier);
  }
  if (!securite) {
    FermerDossier();
    return false;
  }
  // The dossier's copies of the firm's statements and the fund rubrics of a newer fund version, in one write
  // block: a failure leaves the dossier's fund version where it was, so the next opening runs them again.
  TBlocEcriture bloc = TBlocEcriture::SurBase(D->DatabaseD_PAIE, true);
  SynchroniserEtablissements(CodeDossier);
  for (auto bdx = KELBdd::CreerRequete("DB_C_PAIE", "SELECT BDX_CODE FROM BORDEREAUX"); !bdx->Eof(); bdx->Next())
    ActualiserBordereauDossier(bdx->FieldByName("BDX_CODE").AsString());
  const int32_t livree = VersionCaisse();
  auto versionDossier = KELBdd::CreerRequete("DB_D_PAIE", "SELECT PAR_VERSION_CAISSE FROM " + parametre);
  // The test is for a different version, not a lower one. A missing row, a NULL or a number above
  // the current one also brings the fund rubrics up again.
  const bool aJour = !versionDossier->Eof() && !versionDossier->FieldByName("PAR_VERSION_CAISSE").IsNull() &&
                     versionDossier->FieldByName("PAR_VERSION_CAISSE").AsInteger() == livree;
  versionDossier.reset();
  if (!aJour) {
    ActualiserRubriquesCaisse();
    KELBdd::ExecuterSQL("DB_D_PAIE", Format("UPDATE %s SET PAR_VERSION_CAISSE = %d", parametre, livree));
  }
  bloc.Terminer();
  if (ModuleInfosVariablesExiste()) ModuleInfosVariables().ParamConvEnCache(true);
  if (GestJourFerie() == nullptr)
    throw EGestJourFerie("La classe des jours fériés n'est pas instanciée empêchant le chargement des jours fériés au "
                         "niveau dossier");
  GestJourFerie()->ChargerListeDossier();
  return true;
}

void TDataModuleBDDPaie::FermerDossier() {
  // The year's base decides for everything: when it is not connected, the neighbours and
  // FMillesime are left as they are.
  if (!D->DatabaseD_PAIE.Connected()) return;
  if (ModuleInfosVariablesExiste()) ModuleInfosVariables().FermerDossier();
  if (GestJourFerie() == nullptr)
    throw EGestJourFerie("La classe des jours fériés n'est pas instanciée pour décharger les jours fériés au niveau "
                         "dossier alors qu'ils ont été ouverts !");
  // The variables' module and the holiday object let go of the dossier while its base is still
  // connected, and the closing comes last.
  GestJourFerie()->DechargerListeDossier();
  TGestionDsn::LibererObjetComDsn();
  FMillesime = 0;
  D->DatabaseD_PAIE.Close();
  for (TKELDataBase& base : D->Voisines) base.Close();
}

// Walks ETA_AVANC, whose character at position p - 1 belongs to period p. "FFV" gives 4 and an
// empty text gives 1. Twelve closed marks give 12, or 13 with AppelISolda.
int32_t TDataModuleBDDPaie::TrouverPeriodeEnCoursDossier(bool AppelISolda) const {
  const int32_t limite = AppelISolda ? 13 : 12;
  auto q = KELBdd::CreerRequete("DB_D_PAIE", "SELECT ETA_AVANC FROM ETABLISSEMENT WHERE (ETA_CODE = " +
                                                 SQLJet().Texte("#DOS") + ") OR (ETA_CODE = " + SQLJet().Texte(D->DosCode) + ")");
  // Neither code was found, so whichever establishment the base returns first is used. With no
  // establishment at all the period is 1.
  if (q->Eof()) q = KELBdd::CreerRequete("DB_D_PAIE", "SELECT ETA_AVANC FROM ETABLISSEMENT ");
  const std::string avancement = q->Eof() ? std::string() : q->FieldByName("ETA_AVANC").AsString();
  int32_t periode = 1;
  // The size is tested before the character is read, so a text shorter than the year simply ends
  // the search: "FF" gives 3.
  while (periode < limite && periode <= static_cast<int32_t>(avancement.size()) &&
         (avancement[periode - 1] == 'F' || avancement[periode - 1] == 'V'))
    ++periode;
  return periode;
}

const std::string& TDataModuleBDDPaie::EtaCodeDossierEnCours() {
  if (!D->EtaCodeConnu) {
    // A dossier code of more than 4 characters settles the question without a query. The base is
    // asked only for shorter codes.
    D->EtaCodeDossier =
        D->DosCode.size() > 4 || KELBdd::CompterNbEnregRequete("DB_D_PAIE", "SELECT ETA_CODE FROM ETABLISSEMENT WHERE "
                                                                            "ETA_CODE = " + SQLJet().Texte("#DOS")) > 0
            ? std::string("#DOS")
            : D->DosCode;
    D->EtaCodeConnu = true;
  }
  return D->EtaCodeDossier;
}

// This empties the very string EtaCodeDossierEnCours returns by reference, so a caller that needs
// the code beyond this point keeps a copy.
void TDataModuleBDDPaie::ReinitialiserEtaCodeDossierEnCours() {
  D->EtaCodeConnu = false;
  D->EtaCodeDossier.clear();
}

std::string TDataModuleBDDPaie::TrouverBDDGrille(const std::string& GriCode) const {
  // Only the firm's base is searched. "DB_C_PAIEVR" is also the answer for a code that neither
  // base has, so it doesn't prove that the grid exists.
  return KELBdd::CompterNbEnregRequete("DB_C_PAIE", "SELECT GRI_CODE FROM GRILLE WHERE GRI_CODE = " + SQLJet().Texte(GriCode)) > 0
             ? "DB_C_PAIE"
             : "DB_C_PAIEVR";
}

namespace {
std::unique_ptr<TDataModuleBDDPaie>& InstanceDataModuleBDDPaie() {
  // The holder is allocated and never freed, so it can still be read while the process ends,
  // whatever the order in which static objects are destroyed. Only the module inside it is
  // released.
  static auto* const instance = new std::unique_ptr<TDataModuleBDDPaie>();
  return *instance;
}
}  // namespace

TDataModuleBDDPaie& DataModuleBDDPaie() {
  std::unique_ptr<TDataModuleBDDPaie>& instance = InstanceDataModuleBDDPaie();
  if (!instance) {
    instance = std::make_unique<TDataModuleBDDPaie>();
    // The static registers the exit handler once per process. It empties the holder, so it also
    // covers a module created again after LibererDataModuleBDDPaie.
    static const int fin = std::atexit([] { InstanceDataModuleBDDPaie().reset(); });
    (void)fin;
  }
  return *instance;
}

std::string FichierPaieDossier(const std::string& CodeDossier, int32_t Annee) {
  // No payroll folder configured: no payroll file either.
  if (Trim(ParametrageCommun().RepPaie).empty()) return std::string();
  const std::string repertoire = RepDossierPaie(CodeCabinetEnCours(), CodeDossier);
  // The path is returned whether or not the file exists, so the caller tests for it.
  return KELFichier::TrouverSansCasse(DansRepertoire(repertoire, "D_PAIE" + std::to_string(Annee) + ".MDB"));
}

void LibererDataModuleBDDPaie() { InstanceDataModuleBDDPaie().reset(); }

// Reads the holder directly, because DataModuleBDDPaie() would create a module just to answer 0.
int32_t MillesimePaie() { return InstanceDataModuleBDDPaie() ? InstanceDataModuleBDDPaie()->FMillesime : 0; }

int32_t DernierMillesimePaie(const std::string& NomRepertoire) {
  return DernierMillesimePaieDansRepertoire(DansRepertoire(ParametrageCommun().RepPaie, NomRepertoire));
}

int32_t DernierMillesimePaieDansRepertoire(const std::string& Repertoire) {
  int32_t dernier = 0;
  std::error_code ec;
  // With the error code, a folder that is missing or can't be read gives an empty walk, and the
  // answer is 0.
  for (const auto& e : fs::directory_iterator(Repertoire, ec)) {
    const std::string nom = UpperCase(e.path().filename().string());
    // "D_PAIE" and ".MDB" take 10 characters, so a longer name has at least one between them. The
    // template "D_PAIE.MDB", exactly 10 long, is passed over.
    if (nom.size() <= 10 || nom.rfind("D_PAIE", 0) != 0 || nom.substr(nom.size() - 4) != ".MDB") continue;
    int32_t annee = 0;
    // For "D_PAIE2024.MDB", 14 characters long, this takes 4 characters from position 6: "2024". A
    // middle part that is not a number is ignored.
    if (TryStrToInt(nom.substr(6, nom.size() - 10), annee)) dernier = std::max(dernier, annee);
  }
  return dernier;
}

void DatesPeriodePaie(int32_t Periode, TDateTime& Debut, TDateTime& Fin) {
  // The holder is tested first so that asking for dates never creates the module, and PaieDecalee
  // queries "DB_D_PAIE" only when that base is connected.
  const bool ouverte = InstanceDataModuleBDDPaie() && InstanceDataModuleBDDPaie()->DatabaseD_PAIE().Connected();
  DatesPeriode(Periode, MillesimePaie(), ouverte && PaieDecalee("DB_D_PAIE"), Debut, Fin);
}

void DatesAnneePaie(int32_t Annee, TDateTime& Debut, TDateTime& Fin) {
  const bool ouverte = InstanceDataModuleBDDPaie() && InstanceDataModuleBDDPaie()->DatabaseD_PAIE().Connected();
  // The shift comes from the payroll base open now, even when Annee is another year.
  const bool decale = ouverte && PaieDecalee("DB_D_PAIE");
  TDateTime inutile = 0;
  // Each call fills both bounds, so inutile takes the one that is not wanted: the end of period 1,
  // then the start of period 12.
  DatesPeriode(1, Annee, decale, Debut, inutile);
  DatesPeriode(12, Annee, decale, inutile, Fin);
}

}  // namespace kel
