// The balance coherence controls (see ControleBalance.h).
#include "revision/controls/ControleBalance.h"

#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

const KELValSQL& Val() { return KELValSQLJet::Instance(); }

// A null field reads as an empty string, so a rule without a formula or label is copied with empty
// text.
std::string Texte(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? std::string() : f.AsString();
}

// Null counts as false, so a rule whose CB_BLOQUE is null is handled as non-blocking.
bool Booleen(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return !f.IsNull() && f.AsBoolean();
}

// The last day of the month of D, Annees years earlier.
TDateTime FinDeMoisAnterieur(TDateTime D, int32_t Annees) {
  // The day of D is dropped, and the month length is taken in the earlier year, which matters for
  // February: 29/02/2024 with Annees = 1 gives 28/02/2023, and 15/03/2024 gives 31/03/2023.
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return EncodeDate(a - Annees, m, DaysInAMonth(a - Annees, m));
}

// Drops the table, makes it again empty and adds its primary index. The key is REG_CODE for
// TMP_SELECT and CB_CODE for every other name, so a further table made through here needs a
// CB_CODE column.
void RecreerTableTemp(const std::string& Nom, const std::string& Creation) {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  TKELDataBase& temp = commun.DatabaseTEMP();
  KELBdd::DetruireTableTemp(temp, Nom);
  KELBdd::ExecuterSQL(temp, Creation);
  KELBdd::ExecuterSQL(temp, Format("CREATE INDEX PrimaryKey ON %s (%s) WITH PRIMARY", Nom,
                                   Nom == "TMP_SELECT" ? "REG_CODE" : "CB_CODE"));
  commun.RafraichirDBTemp();
}

// Reads TMP_SELECT, so LancementControle must have made that table before a visa or note is
// changed.
void ExigerCodeListe(const std::string& Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(), "SELECT REG_CODE FROM TMP_SELECT WHERE REG_CODE = " + Val().Texte(Code));
  if (q->Eof()) throw EGestion(Format("Le code %s n'existe pas", Code));
}

}  // namespace

TControleBalance::TControleBalance(bool AfficherProgression)
    : FGenerationES(std::make_unique<TGenerationES>(AfficherProgression)) {
  FGenerationES->CreationTableBalArc()->DetailCF = true;
  // The callback keeps a raw this. That holds because the engine belongs to this object, and the
  // object can be neither copied (unique_ptr member) nor implicitly moved (declared destructor),
  // so its address stays the same.
  FGenerationES->SurDemandeFormule = [this](const std::string& Code, std::string& Formule, std::string& Stat) {
    return DemanderFormuleControle(Code, Formule, Stat);
  };
  FGenerationES->FNomTable = "TMP_COHERENCE";
}

// Defined here because the header only forward-declares TGenerationES, and unique_ptr needs the
// complete type to delete it.
TControleBalance::~TControleBalance() = default;

// With calendar-year exercises and DateButoire 30/06/2024, period 0 runs from 01/01/2024 to
// 30/06/2024, period 1 from 01/01/2023 to 30/06/2023, and so on back to 2020.
TPeriodes TControleBalance::CalculerPeriodesControle(TDateTime DateButoire) {
  TPeriodes p{};
  p[0].Deb = DebutExercice();
  const TDateTime revision = DateRevision();
  const TDateTime fin = DateButoire != 0 ? DateButoire : revision;
  p[0].Fin = fin;
  // Whole earlier exercises are compared only when no date is passed. An explicit DateButoire
  // equal to the end of N still goes through FinDeMoisAnterieur.
  const bool exercicesEntiers = DateButoire == 0 && revision == FinExercice();
  for (int32_t i = 1; i <= 4; ++i) {
    const TDateTime debut = DebutExerciceNMoins(i);
    // The first missing exercise ends the search; the periods from there on keep their zero dates
    // from the initialisation of p.
    if (debut == 0) break;
    p[static_cast<size_t>(i)].Deb = debut;
    p[static_cast<size_t>(i)].Fin = exercicesEntiers ? FinExerciceNMoins(i) : FinDeMoisAnterieur(fin, i);
  }
  return p;
}

void TControleBalance::ChargerJeuControles(bool SeulementPersonnalises) {
  RecreerTableTemp("TMP_CONT_BAL", "CREATE TABLE TMP_CONT_BAL (CB_CODE TEXT (32), CB_FORMULE MEMO, CB_LIBELLE MEMO, "
                                   "CB_BLOQUE BIT, CB_NIVEAU INTEGER, VISA BIT)");
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // Deleting before inserting makes the last rule loaded win and keeps CB_CODE unique, as the
  // primary index demands. The order of the two loads below therefore decides which rule applies.
  const auto ajouter = [&](TKELQuery& q) {
    const std::string code = Texte(q, "CB_CODE");
    KELBdd::ExecuterSQL(temp, "DELETE FROM TMP_CONT_BAL WHERE CB_CODE = " + Val().Texte(code));
    KELBdd::ExecuterSQL(
        temp, Format("INSERT INTO TMP_CONT_BAL (CB_CODE, CB_FORMULE, CB_LIBELLE, CB_BLOQUE, CB_NIVEAU, VISA) VALUES "
                     "(%s, %s, %s, %s, %d, FALSE)",
                     Val().Texte(code), Val().Texte(Texte(q, "CB_FORMULE")), Val().Texte(Texte(q, "CB_LIBELLE")),
                     Val().Booleen(Booleen(q, "CB_BLOQUE")),
                     q.FieldByName("CB_NIVEAU").IsNull() ? 0 : q.FieldByName("CB_NIVEAU").AsInteger()));
  };
  const std::string colonnes = "SELECT CB_CODE, CB_LIBELLE, CB_FORMULE, CB_BLOQUE, CB_NIVEAU FROM ";
  if (!SeulementPersonnalises) {
    const char* niveaux = DossierSousNPC() ? "(CB_NIVEAU = 0) OR (CB_NIVEAU = 2)" : "(CB_NIVEAU = 0) OR (CB_NIVEAU = 1)";
    for (std::unique_ptr<TKELQuery> q =
             KELBdd::CreerRequete("DB_C_COMPTA", colonnes + "CONTROLE_BAL_VR WHERE " + niveaux + " ORDER BY CB_CODE");
         !q->Eof(); q->Next())
      ajouter(*q);
  }
  // Must come after the delivered rules: if both sets hold the same code, this pass removes the
  // delivered row and puts the personal one in its place.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", colonnes + "CONTROLE_BAL_PERS ORDER BY CB_CODE");
       !q->Eof(); q->Next())
    ajouter(*q);
  DataModuleBDDCommun().RafraichirDBTemp();
}

bool TControleBalance::DemanderFormuleControle(const std::string& RegCode, std::string& RegFormule,
                                               std::string& RegStat) {
  // Cleared before the lookup, so it is empty even when false is returned; RegFormule is then left
  // untouched.
  RegStat.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(), "SELECT CB_FORMULE FROM TMP_CONT_BAL WHERE CB_CODE = " + Val().Texte(RegCode));
  if (q->Eof()) return false;
  RegFormule = KELMemo::Formater(Texte(*q, "CB_FORMULE"));
  return true;
}

TResultatControleBalance TControleBalance::LancementControle(TDateTime DateButoire, bool SeulementPersonnalises) {
  FNbVisa = 0;
  FNbTotalVisa = 0;
  TResultatControleBalance r;
  FGenerationES->SetPeriodes(CalculerPeriodesControle(DateButoire));
  const auto chargement = [this, SeulementPersonnalises] { ChargerJeuControles(SeulementPersonnalises); };
  // The hook must have run the load by the time it returns, since the codes are read from
  // TMP_CONT_BAL just below.
  if (SurChargement) SurChargement(chargement);
  else chargement();
  // Made again before the early returns, so that a run with no rules, cancelled or in error leaves
  // an empty list instead of the rows of the previous run.
  RecreerTableTemp("TMP_SELECT", "CREATE TABLE TMP_SELECT (REG_CODE TEXT (32), N DOUBLE, CB_LIBELLE MEMO, "
                                 "CB_BLOQUE BIT, VISA BIT, NOTE_CTRL BIT)");
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // The engine lives as long as this object, so codes from an earlier run would otherwise pile up.
  FGenerationES->FListeRegroup.clear();
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, "SELECT CB_CODE FROM TMP_CONT_BAL ORDER BY CB_CODE");
       !q->Eof(); q->Next())
    FGenerationES->FListeRegroup.push_back(Texte(*q, "CB_CODE"));
  if (FGenerationES->FListeRegroup.empty()) return r;
  // Dropped so that results of an earlier run cannot be joined with the new rule set below.
  KELBdd::DetruireTableTemp(temp, "TMP_COHERENCE");
  FGenerationES->Executer();
  // Tested before the errors: a cancelled run returns Annule with Erreurs empty.
  if (FGenerationES->Annuler()) {
    r.Annule = true;
    return r;
  }
  if (!FGenerationES->FListeErreurs.empty()) {
    r.Erreurs = FGenerationES->FListeErreurs;
    return r;
  }
  // The join brings back the label and blocking flag, which the rule set holds. A rule valued 0 or
  // 2 is not listed.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           temp, "SELECT TMP_COHERENCE.REG_CODE, N, CB_LIBELLE, CB_BLOQUE, VISA FROM TMP_COHERENCE INNER JOIN TMP_CONT_BAL "
                 "ON TMP_COHERENCE.REG_CODE = TMP_CONT_BAL.CB_CODE WHERE (N = 1)");
       !q->Eof(); q->Next()) {
    const std::string code = Texte(*q, "REG_CODE");
    bool visa = false, note = false;
    std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT NCB_NOTE, NCB_VISA FROM NOTE_CONTROLE_BAL WHERE NCB_CODE = " + Val().Texte(code));
    // Without a note row both flags stay false.
    if (!n->Eof()) {
      visa = Booleen(*n, "NCB_VISA");
      note = !Trim(Texte(*n, "NCB_NOTE")).empty();
    }
    const bool bloque = Booleen(*q, "CB_BLOQUE");
    KELBdd::ExecuterSQL(temp, Format("INSERT INTO TMP_SELECT (REG_CODE, N, CB_LIBELLE, CB_BLOQUE, VISA, NOTE_CTRL) VALUES "
                                     "(%s, 1, %s, %s, %s, %s)",
                                     Val().Texte(code), Val().Texte(Texte(*q, "CB_LIBELLE")), Val().Booleen(bloque),
                                     Val().Booleen(visa), Val().Booleen(note)));
    // With three rules reported, one of them blocking and two with a visa, the result is
    // NbBloquants 1 and NbNonBloquants 2, and TexteVisas gives "Visa : 2/3".
    ++(bloque ? r.NbBloquants : r.NbNonBloquants);
    ++FNbTotalVisa;
    if (visa) ++FNbVisa;
  }
  DataModuleBDDCommun().RafraichirDBTemp();
  return r;
}

// Needs an earlier LancementControle for the rule table and the engine's periods. The detail
// engine is local and only borrows FGenerationES, which stays owned here.
void TControleBalance::PreparerDetail(const std::string& RegCode) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  TGenerationED detail("TMP_DETAIL_CONTROLE");
  detail.ComptesEnDouble = false;
  detail.SetGenerationES(FGenerationES.get());
  detail.SurDemandeFormule = [this](const std::string& Code, std::string& Formule, std::string& Stat) {
    return DemanderFormuleControle(Code, Formule, Stat);
  };
  // Checked against the rule set and not TMP_SELECT, so a rule that was not reported can be
  // detailed too.
  if (KELBdd::CreerRequete(temp, "SELECT CB_CODE FROM TMP_CONT_BAL WHERE CB_CODE = " + Val().Texte(RegCode))->Eof())
    throw EGestion(Format("Le code %s n'existe pas", RegCode));
  detail.FListeRegroup.push_back("2;;" + RegCode);
  detail.Executer();
  DataModuleBDDCommun().RafraichirDBTemp();
}

std::string TControleBalance::TexteVisas() const { return Format("Visa : %d/%d", FNbVisa, FNbTotalVisa); }

// Counts (2, 3) give both numbers in red, (0, 3) only the non-blocking text without red, and (0,
// 0) falls through to "0 enregistrement(s) incohérent(s)." in red.
std::string TControleBalance::TexteNombres(int32_t NbBloquants, int32_t NbNonBloquants, bool& Rouge) {
  if (NbBloquants != 0 && NbNonBloquants != 0) {
    Rouge = true;
    return Format("%d enregistrement(s) incohérent(s) et %d contrôle(s) non bloquant(s).", NbBloquants, NbNonBloquants);
  }
  if (NbNonBloquants != 0) {
    Rouge = false;
    return Format("%d contrôle(s) non bloquant(s).", NbNonBloquants);
  }
  Rouge = true;
  return Format("%d enregistrement(s) incohérent(s).", NbBloquants);
}

// An empty code is ignored, and an existing row is left alone, keeping its visa and note. A new
// row has no NCB_NOTE, which LireNote returns as empty.
void TControleBalance::AssurerNoteControle(const std::string& Code) {
  if (Code.empty()) return;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT NCB_CODE FROM NOTE_CONTROLE_BAL WHERE NCB_CODE = " + Val().Texte(Code));
  if (!q->Eof()) return;
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO NOTE_CONTROLE_BAL (NCB_CODE, NCB_VISA) VALUES (" + Val().Texte(Code) +
                                         ", FALSE)");
}

bool TControleBalance::BasculerVisa(const std::string& Code) {
  ExigerCodeListe(Code);
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(temp, "SELECT VISA FROM TMP_SELECT WHERE REG_CODE = " + Val().Texte(Code));
  const bool visa = !Booleen(*q, "VISA");
  // The query on TMP_SELECT is released before the same row is updated; its value is already in
  // visa.
  q.reset();
  KELBdd::ExecuterSQL(temp, "UPDATE TMP_SELECT SET VISA = " + Val().Booleen(visa) + " WHERE REG_CODE = " + Val().Texte(Code));
  DataModuleBDDCommun().RafraichirDBTemp();
  // Only the visa count moves; the total changes only with a new run.
  FNbVisa += visa ? 1 : -1;
  // Must precede the update, which would change nothing if the row were absent.
  AssurerNoteControle(Code);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE NOTE_CONTROLE_BAL SET NCB_VISA = " + Val().Booleen(visa) +
                                         " WHERE NCB_CODE = " + Val().Texte(Code));
  return visa;
}

// The text is stored as typed, but the flag ignores blanks: a note of two spaces is saved and
// NOTE_CTRL becomes false.
void TControleBalance::EnregistrerNote(const std::string& Code, const std::string& Note) {
  ExigerCodeListe(Code);
  AssurerNoteControle(Code);
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE NOTE_CONTROLE_BAL SET NCB_NOTE = " + Val().Texte(Note) +
                                         " WHERE NCB_CODE = " + Val().Texte(Code));
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_SELECT SET NOTE_CTRL = " +
                                                                Val().Booleen(!Trim(Note).empty()) +
                                                                " WHERE REG_CODE = " + Val().Texte(Code));
  DataModuleBDDCommun().RafraichirDBTemp();
}

// Reads the dossier directly without looking at TMP_SELECT, so it also answers for a code that is
// not listed.
std::string TControleBalance::LireNote(const std::string& Code) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT NCB_NOTE FROM NOTE_CONTROLE_BAL WHERE NCB_CODE = " + Val().Texte(Code));
  return q->Eof() ? std::string() : Texte(*q, "NCB_NOTE");
}

namespace {
// A function-local static is built on first use, so the print can be installed at any point of
// start-up; until then the function is empty and tests false.
TEditionControleBalance& EditionControleBalanceInstallee() {
  static TEditionControleBalance edition;
  return edition;
}
}  // namespace

void DefinirEditionControleBalance(TEditionControleBalance Edition) { EditionControleBalanceInstallee() = std::move(Edition); }
// Returns a reference to the installed object itself, so a later DefinirEditionControleBalance
// shows through it.
const TEditionControleBalance& EditionControleBalance() { return EditionControleBalanceInstallee(); }

}  // namespace kel
