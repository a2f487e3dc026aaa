/*
 * Keeps the logic of the journal entry grid apart from its widgets: the lines sit in an in-memory
 * sheet, FFeuille, while the generator, FGenererEcriture, holds the one entry being worked on,
 * named by FNumEcr (-1 for none yet, below -1 for a temporary code, above 0 for a stored entry).
 * The header's period is checked, ChargerFeuille fills the sheet from one query, and a scroll onto
 * a row loads its entry into the generator. Posting a row runs AccepterLigne, which checks it and
 * hands it to the generator, then ApresPoster, which brings the entry's other rows in step and
 * stores the entry once it balances. Sheet and generator are two copies of the same lines, so a
 * change to one has to be carried to the other. FEvenementsActifs silences the sheet's handlers
 * during bulk work and has to be put back afterwards.
 */
#include "entries/windows/SaisieEcrGrille.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/UtilsSaisie.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "data/KELBdd.h"
#include "data/TMoteurDAO.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/IGenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "entries/engine/ThreadBalanceCpt.h"
#include "ui/TAttente.h"
#include "vat/InformationsTVA.h"
#include "vat/cashbasis/UtilsTVAEncais.h"
#include "entries/forms/AidesSaisieEcr.h"
#include "entries/forms/FormuleEcrType.h"
#include "entries/forms/ParamSaisie.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/SaisieEcrStandard.h"
#include "entries/windows/ControleDoublons.h"
#include "entries/windows/GrilleSaisie.h"
#include "entries/windows/ModesReglement.h"
#include "entries/windows/RevUX.h"
#include "entries/windows/OutilsInternes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_PlateformeAgreee.h"
#include "platformlink/U_ServicesGED.h"
#include "vat/common/OutilsTVA.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "accounting/Analytique.h"
#include "entries/engine/AnalytiqueLignes.h"

namespace kel {
using fenetressaisie::Decouper;
namespace {

// Describes one column of the sheet; a Taille of 0 means the field type takes no size, and
// CreerFeuilleSaisieGrille then leaves the size alone.
struct TColonneFeuille {
  const char* Nom;
  TFieldType Type;
  int Taille;
};

// The sheet's stored columns, in their order.
const TColonneFeuille ColonnesFeuille[] = {
    {"TMP_CODE", ftAutoInc, 0},      {"ECR_CODE", ftInteger, 0},       {"ECR_ANNEE", ftInteger, 0},
    {"ECR_MOIS", ftInteger, 0},      {"ECR_MON", ftString, 1},         {"ECR_EIC", ftInteger, 0},
    {"ECR_EXT", ftBoolean, 0},       {"ECR_REF", ftString, 32},        {"JNL_CODE", ftString, 4},
    {"ECR_GED", ftString, 32},       {"LE_CODE", ftInteger, 0},        {"LE_JOUR", ftInteger, 0},
    {"LE_ORDRE", ftInteger, 0},      {"LE_PIECE", ftString, 16},       {"LE_FACTURE", ftString, 20},
    {"LE_LIB", ftString, 50},        {"LE_DEB_ORG", ftCurrency, 0},    {"LE_CRE_ORG", ftCurrency, 0},
    {"LE_LET", ftString, 5},         {"LE_LETP1", ftBoolean, 0},       {"LE_QTE", ftCurrency, 0},
    {"UN_CODE", ftString, 5},        {"CPT_CODE", ftString, 13},       {"TVA_CODE", ftString, 16},
    {"LE_GED", ftString, 32},        {"TMP_DATE", ftDate, 0},          {"CPT_LIB", ftString, 50},
    {"ECH_DATE", ftDate, 0},         {"ECR_COL_BLOQUE", ftString, 10}, {"TMP_ED_DEF", ftBoolean, 0},
    {"JNL_DATE_BLOQ", ftDate, 0},    {"LE_REGL", ftString, 1},         {"LE_TAUX", ftFloat, 0},
    {"LE_CONV", ftBoolean, 0},       {"LE_DEB_PIV", ftCurrency, 0},    {"LE_CRE_PIV", ftCurrency, 0},
    {"ECR_IVOLTA", ftDate, 0},       {"ECR_NOTE", ftMemo, 0},          {"LE_NOTE", ftMemo, 0},
    {"JNL_NATURE", ftInteger, 0},    {"ECR_DATE_VAL", ftDate, 0},      {"ECR_COL_VAL", ftString, 10},
    {"LE_ANC", ftDate, 0},           {"LE_RAPP", ftDate, 0},           {"LE_VAL_ECR", ftInteger, 0},
    {"LE_FOLIO", ftInteger, 0},      {"LE_BQE_DOSSIER", ftInteger, 0}, {"LE_BQE_TIERS", ftInteger, 0},
    {"LE_CPT_TRF", ftString, 20},    {"ECR_STATUT", ftInteger, 0},     {"TMP_MODIF_POSSIBLE", ftBoolean, 0},
    {"TMP_LIB_VALIDE", ftBoolean, 0}, {"TMP_PIECE_VALIDE", ftBoolean, 0}, {"TMP_FACTURE_VALIDE", ftBoolean, 0},
    {"LE_LET_PARTIEL", ftBoolean, 0}, {"LE_QTE2", ftCurrency, 0},      {"UN_CODE2", ftString, 5},
    {"LE_URL", ftString, 255},       {"ECR_URL", ftString, 255},       {"ECR_VERIF", ftString, 1},
    {"LE_DATE_TVA", ftDate, 0},
};

// CalculerChamps fills these from the stored columns, the journal and the settings. They are
// created as fkCalculated, and ChargerLignes copies into fkData fields alone, so a value brought
// by the query does not reach them.
const TColonneFeuille ColonnesCalculees[] = {
    {"TMP_GED", ftBoolean, 0},          {"TMP_LET", ftString, 6},           {"TMP_ACTIVE_TVA", ftBoolean, 0},
    {"TMP_ACTIVE_REGL", ftBoolean, 0},  {"TMP_ACTIVE_ECH", ftBoolean, 0},   {"TMP_ACTIVE_TAUX", ftBoolean, 0},
    {"TMP_SEP_CREATION", ftBoolean, 0}, {"TMP_JNL_BLOQ", ftBoolean, 0},     {"TMP_ECR_COMPTA_ENT_BLOQ", ftBoolean, 0},
    {"TMP_NOTE", ftBoolean, 0},         {"TMP_LE_DEB_PIV", ftCurrency, 0},  {"TMP_LE_CRE_PIV", ftCurrency, 0},
};

// The columns the loading query reads from the entry, the line and the account.
const char* const ColonnesRequete =
    "ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, ECRITURE.ECR_MON, ECRITURE.ECR_EXT, ECRITURE.ECR_CODE, "
    "ECRITURE.ECR_REF, JOURNAL.JNL_CODE, ECRITURE.ECR_GED, ECRITURE.ECR_EIC, ECRITURE.ECR_COL_BLOQUE, "
    "ECRITURE.ECR_DATE_VAL, ECRITURE.ECR_COL_VAL, ECRITURE.ECR_IVOLTA, ECRITURE.ECR_NOTE, ECRITURE.ECR_VERIF, "
    "ECRITURE.ECR_STATUT, LIGNE_ECRITURE.LE_CODE, LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.LE_PIECE, "
    "LIGNE_ECRITURE.LE_FACTURE, LIGNE_ECRITURE.LE_LIB, LIGNE_ECRITURE.LE_LET, LIGNE_ECRITURE.LE_LETP1, "
    "LIGNE_ECRITURE.LE_LET_PARTIEL, LIGNE_ECRITURE.LE_DEB_ORG, LIGNE_ECRITURE.LE_CRE_ORG, LIGNE_ECRITURE.LE_ORDRE, "
    "LIGNE_ECRITURE.LE_QTE, LIGNE_ECRITURE.UN_CODE, LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.TVA_CODE, "
    "LIGNE_ECRITURE.LE_GED, LIGNE_ECRITURE.LE_REGL, LIGNE_ECRITURE.LE_TAUX, LIGNE_ECRITURE.LE_CONV, "
    "LIGNE_ECRITURE.LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV, LIGNE_ECRITURE.LE_NOTE, LIGNE_ECRITURE.LE_DATE_TVA, "
    "LIGNE_ECRITURE.LE_ANC, LIGNE_ECRITURE.LE_RAPP, LIGNE_ECRITURE.LE_VAL_ECR, LIGNE_ECRITURE.LE_FOLIO, "
    "LIGNE_ECRITURE.LE_BQE_DOSSIER, LIGNE_ECRITURE.LE_BQE_TIERS, LIGNE_ECRITURE.LE_QTE2, LIGNE_ECRITURE.UN_CODE2, "
    "COMPTE.CPT_LIB, JOURNAL.JNL_DATE_BLOQ, JOURNAL.JNL_NATURE";

// Zero is the mark for "no date" all through this code: null fields and impossible dates are both
// turned into it before they are tested here.
bool DateValide(TDateTime D) { return D != 0; }

// Pads to two digits, so 3 gives "03" and 12 stays "12"; the journal labels and the header texts
// use this form.
std::string DeuxChiffres(int32_t n) { return Format("%.2d", n); }

// Whether the database of the alias is a MySQL one, directly or behind the remote service.
bool BaseMySQLDossier() {
  // An alias that is not registered, or has no engine, counts as not MySQL. Behind the remote
  // service the answer is known once it is connected, so a call made before the connection returns
  // false.
  TKELDataBase* base = TKELDataBase::ChercherDataBase("DB_D_COMPTA");
  if (base == nullptr || base->Moteur() == nullptr) return false;
  if (base->Moteur()->NomMoteur() == "MySQL") return true;
  auto* service = dynamic_cast<IKELMoteurWebService*>(base->Moteur());
  return service != nullptr && service->GetConnecte() && service->GetBaseMySQL();
}

}  // namespace

// ---- Settings -----------------------------------------------------------------------------------------------

TReglagesSaisieGrille TReglagesSaisieGrille::LireDossier() {
  // Takes a snapshot of the dossier's parameters, rights and dates. A parameter changed later is
  // not seen through this object until LireDossier is called again.
  TReglagesSaisieGrille r;
  r.MonnaieDossier = kel::MonnaieDossier();
  r.MultiDevise = kel::MultiDevise();
  r.ConversionDivision = kel::MultiDeviseDiviser();
  r.UrlPiece = BooleenParametreDossier("PAR_URL_PIECE");
  r.GedAutorise = GEDAutorisee();
  r.AccesEntreprise = ConnexionCollaborateur().AccesClientComptaEntWeb();
  r.BlocageEntreprise = kel::BlocageEntrepriseActif();
  r.ExisteEcritureSimu = kel::ExisteEcrituresSimulation();
  // This right ends up in TMP_MODIF_POSSIBLE of each row, which LigneModifiable requires. A new
  // entry stays editable without it, because GrilleEditable answers for new entries before it
  // looks at the row's state.
  r.DroitCorrection = AutoriserFonctionDossier(CodeCollaborateur(), "CCOR", CodeDossierEnCours());
  // Without this right OuvrirFenetresLigne does not offer to record a fixed asset after a debit
  // line.
  r.DroitImmobilisation = AutoriserFonctionDossier(CodeCollaborateur(), "ISAI", CodeDossierEnCours());
  r.EcheancesActives = kel::GestionEcheancesActive();
  r.MySQL = BaseMySQLDossier();
  // The Jet files of this build are SQLite files: their dialect moves a TOP to the end of the whole statement, so
  // a sub-query of theirs takes its LIMIT itself.
  r.SQLite = KELBdd::StockageFichier("DB_D_COMPTA");
  r.DateEditionDef = kel::DateEditionDefinitive();
  r.DateBlocageEntreprise = kel::DateBlocageEntreprise();
  r.DebutExercice = kel::DebutExercice();
  r.FinExercice = kel::FinExercice();
  r.DateRevision = kel::DateRevision();
  r.CodeDossier = kel::CodeDossierEnCours();
  r.NomDossier = kel::NomDossier();
  r.DossierRep = kel::CodeDossierEnCours();
  return r;
}

// ---- The sheet ------------------------------------------------------------------------------------------------

void CreerFeuilleSaisieGrille(TMemTable& Feuille) {
  // The fields are created before the indexes, since the indexes name them. The sheet is left
  // closed: ChargerLignes opens it.
  auto ajouter = [&](const TColonneFeuille& c, TFieldKind Genre) {
    std::unique_ptr<TField> champ = CreerChampParDefaut(c.Type);
    champ->SetFieldName(c.Nom);
    if (c.Taille > 0) champ->SetSize(c.Taille);
    champ->SetFieldKind(Genre);
    Feuille.Fields().Add(std::move(champ));
  };
  for (const TColonneFeuille& c : ColonnesFeuille) ajouter(c, fkData);
  for (const TColonneFeuille& c : ColonnesCalculees) ajouter(c, fkCalculated);
  // The zero date written as text. The display rule on ECR_IVOLTA compares with this same text, so
  // a row without a value is not coloured; the two have to change together.
  Feuille.FieldByName("ECR_IVOLTA").SetDefaultExpression("30/12/1899");
  // TMP_CODE is numbered by the sheet itself, so it still identifies a row while its entry code,
  // line code or order is being rewritten. ModifierLignes and EffacerMarquesDoublon depend on
  // that.
  Feuille.AddIndex("PrimaryKey", "TMP_CODE", ixPrimary | ixUnique);
  // Not unique on purpose of use: after a line is inserted, two rows of the entry carry the same
  // LE_ORDRE until ApresPoster has moved the following ones down.
  Feuille.AddIndex("EcrOrdreKey", "ECR_CODE;LE_ORDRE", 0);
  Feuille.AddIndex("CodeKey", "ECR_CODE;LE_CODE", 0);
  // Starts with TMP_DATE, which is a plain column and not a computed one: whoever changes a row's
  // day, month or year has to write TMP_DATE again, or the row stays sorted at its old place.
  Feuille.AddIndex("DateKeyPiece", "TMP_DATE;LE_PIECE;ECR_CODE;LE_ORDRE", 0);
  Feuille.AddIndex("LeCodeKey", "LE_CODE", 0);
  Feuille.AddIndex("NumPiece", "LE_PIECE;TMP_DATE;ECR_CODE;LE_ORDRE", 0);
  // Piece numbers sort without regard to case, so "fa12" and "FA12" come side by side.
  Feuille.IndexDefs().Find("NumPiece").SetCaseInsFields("LE_PIECE");
  Feuille.AddIndex("EcrCodeKey", "ECR_CODE", 0);
  // AppliquerOrdreTri takes the Nv indexes when the current row has no stored code. They follow
  // TMP_CODE, the order in which the rows were added, because negative temporary codes would
  // otherwise sort ahead of the stored ones.
  Feuille.AddIndex("NvEcrCodeKey", "TMP_CODE;LE_CODE", 0);
  Feuille.AddIndex("NvEcrDateKey", "TMP_DATE;TMP_CODE;LE_ORDRE", 0);
  Feuille.AddIndex("NvEcrNumPiece", "LE_PIECE;TMP_CODE;LE_ORDRE", 0);
  Feuille.AddIndex("DateKeyBdx", "TMP_DATE;ECR_CODE;LE_ORDRE", 0);
  // A starting index for the empty sheet; AppliquerOrdreTri replaces it after each load according
  // to OrdreTri and the journal's mode.
  Feuille.SetIndexName("CodeKey");
}

// The first text names the parts of the others by position, so a rule keeps its ";" even around
// empty parts. In "TVA_CODE;TMP_ACTIVE_TVA;=;Faux" the second part is the column tested. Mind the
// sense of the last marks: TMP_LIB_VALIDE colours on false, while TMP_PIECE_VALIDE and
// TMP_FACTURE_VALIDE colour on true, these two being the duplicate marks that
// EffacerMarquesDoublon clears.
std::vector<std::string> LignesAffichageGrille() {
  return {
      "#CHAMP;CHAMPCONDITION;OPERATEUR;VALEUR;N°Icone;CouleurTexte;CouleurFond;Style;CouleurReadOnly;CouleurFondPrioritaire;",
      "TMP_GED;;=;Vrai;1;;;;;",
      "ECR_EXT;;=;Vrai;0;;;;;",
      "TMP_NOTE;;=;Vrai;0;;;;;",
      "ECR_VERIF;;=;O;0;;;;;",
      "*;TMP_ED_DEF;=;Vrai;;;GRISE_CLAIR_VR;;;",
      "*;ECR_COL_BLOQUE;<>;;;;ROUGE_VR;;;",
      "*;TMP_JNL_BLOQ;=;Vrai;;;ROUGE_VR;;;",
      "*;ECR_COL_VAL;<>;;;;ORANGE_VR;;;",
      "*;TMP_ECR_COMPTA_ENT_BLOQ;=;Vrai;;;ROUGE_VR;;;",
      "*;LE_CONV;=;Vrai;;;GRISE_CLAIR_VR;;;",
      "*;ECR_IVOLTA;<>;30/12/1899;;;VIOLET_VR;;;",
      "ECR_MOIS;;<>;#;;;;;GRISE_CLAIR_VR;",
      "ECR_ANNEE;;<>;#;;;;;GRISE_CLAIR_VR;",
      "CPT_LIB;;<>;#;;;;;GRISE_CLAIR_VR;",
      "TMP_LE_DEB_PIV;;<>;#;;;;;GRISE_CLAIR_VR;",
      "TMP_LE_CRE_PIV;;<>;#;;;;;GRISE_CLAIR_VR;",
      "ECR_MON;;<>;#;;;GRISE_CLAIR_VR;;GRISE_CLAIR_VR;",
      "ECR_MON;;<>;E;;clRed;GRISE_CLAIR_VR;;GRISE_CLAIR_VR;",
      "TVA_CODE;TMP_ACTIVE_TVA;=;Faux;;;GRISE_CLAIR_VR;;;",
      "LE_TAUX;TMP_ACTIVE_TAUX;=;Faux;;;GRISE_CLAIR_VR;;;",
      "LE_REGL;TMP_ACTIVE_REGL;=;Faux;;GRISE_CLAIR_VR;GRISE_CLAIR_VR;;;",
      "ECH_DATE;TMP_ACTIVE_ECH;=;Faux;;GRISE_CLAIR_VR;GRISE_CLAIR_VR;;;",
      "LE_LIB;TMP_LIB_VALIDE;=;Faux;;;ROUGE_VR;;;Vrai",
      "TMP_LET;LE_LET_PARTIEL;=;Vrai;;$000000FF;;;;",
      "LE_PIECE;TMP_PIECE_VALIDE;=;Vrai;;;ROUGE_VR;;;Vrai",
      "LE_FACTURE;TMP_FACTURE_VALIDE;=;Vrai;;;ROUGE_VR;;;Vrai",
  };
}

TLstDesCol ReglesAffichageGrille() { return LireDessinColonne(LignesAffichageGrille()); }

// The dossier decides whether a rate divides or multiplies: 120.00 at 1.2 gives 100.00 when
// dividing and 144.00 when multiplying. The result is rounded once, after the operation.
Currency ConvertirMontantTaux(double Taux, Currency Montant, bool ConversionDivision) {
  if (ConversionDivision) {
    // A zero rate cannot divide, so the amount comes back as it was. When multiplying, a zero rate
    // gives zero.
    if (Taux == 0) return Montant;
    return KELFormater::ArrondiMonnetaire(Montant.EnDouble() / Taux);
  }
  return KELFormater::ArrondiMonnetaire(Montant.EnDouble() * Taux);
}

// Without DateDuJour the first of the month stands for the day: a line of 17/03/2024 then sorts at
// 01/03/2024, and the lines of a slip follow each other by entry and order instead of by day. An
// impossible date, such as 31 February, gives the zero date instead of an error.
TDateTime DateTriLigne(int32_t Annee, int32_t Mois, int32_t Jour, bool DateDuJour) {
  TDateTime d;
  if (!TryEncodeDate(Annee, Mois, DateDuJour ? Jour : 1, d)) return TDateTime();
  return d;
}

// ---- Header helpers ----------------------------------------------------------------------------------------------

std::vector<int32_t> AnneesSaisie(TDateTime DebutExercice, TDateTime FinExercice) {
  // The list runs one year past the end of the exercise so that the next one can be keyed: from
  // 01/07/2023 to 30/06/2024 it holds 2023, 2024 and 2025.
  int a1 = 0, a2 = 0, m = 0, j = 0;
  DecodeDate(DebutExercice, a1, m, j);
  DecodeDate(FinExercice, a2, m, j);
  std::vector<int32_t> annees;
  for (int a = a1; a <= a2 + 1; ++a)
    if (std::find(annees.begin(), annees.end(), a) == annees.end()) annees.push_back(a);
  return annees;
}

// Position in a list of twelve months counted from zero: March gives 2. Anything outside 1 to 12,
// such as the 0 of a journal that has not been used, gives -1.
int IndexMois(int32_t Mois) { return Mois >= 1 && Mois <= 12 ? Mois - 1 : -1; }

// A year outside the offered list gives -1, the same mark as IndexMois, which
// InitialiserPeriodeJournal passes on as "nothing to select".
int IndexAnnee(const std::vector<int32_t>& Annees, int32_t Annee) {
  auto it = std::find(Annees.begin(), Annees.end(), Annee);
  return it == Annees.end() ? -1 : static_cast<int>(it - Annees.begin());
}

namespace {
// Removes every occurrence of a field name from a ";" list.
void RetirerChamp(std::string& Liste, const std::string& Champ) {
  // The name is emptied but its separators stay: taking B out of "A;B;C" leaves "A;;C". Parts are
  // compared whole, so removing LE_QTE does not touch LE_QTE2.
  std::vector<std::string> parties = Decouper(Liste, ';');
  std::string r;
  for (size_t i = 0; i < parties.size(); ++i) {
    if (parties[i] == Champ) parties[i].clear();
    r += parties[i];
    if (i + 1 < parties.size()) r += ";";
  }
  Liste = r;
}
// Compares whole parts, where a plain text search would find LE_QTE inside LE_QTE2.
bool ContientChamp(const std::string& Liste, const std::string& Champ) {
  for (const std::string& p : Decouper(Liste, ';'))
    if (p == Champ) return true;
  return false;
}
// Does nothing when the column is already in the list, so the user's own placing wins, nor when
// the column to insert after is missing.
void InsererApres(std::string& Liste, const std::string& Apres, const std::string& Champ) {
  if (ContientChamp(Liste, Champ)) return;
  std::vector<std::string> parties = Decouper(Liste, ';');
  auto it = std::find(parties.begin(), parties.end(), Apres);
  if (it == parties.end()) return;
  parties.insert(it + 1, Champ);
  std::string r;
  for (size_t i = 0; i < parties.size(); ++i) r += (i ? ";" : "") + parties[i];
  Liste = r;
}
// With Tous false the first occurrence alone is replaced and later ones keep their old name; a
// name that is not in the list changes nothing.
void RemplacerChamp(std::string& Liste, const std::string& Ancien, const std::string& Nouveau, bool Tous) {
  std::vector<std::string> parties = Decouper(Liste, ';');
  std::string r;
  bool fait = false;
  for (size_t i = 0; i < parties.size(); ++i) {
    if (parties[i] == Ancien && (Tous || !fait)) {
      parties[i] = Nouveau;
      fait = true;
    }
    r += (i ? ";" : "") + parties[i];
  }
  Liste = r;
}
}  // namespace

// Turns the journal's stored layout into the columns really shown. Columns the dossier or journal
// does not use go first, then stored names are exchanged for the computed columns that display
// them, then the currency columns are added.
std::string ColonnesJournal(const std::string& Layout, const TOptionsColonnes& Options) {
  std::string c = Layout;
  if (!Options.EcheancesActives) RetirerChamp(c, "ECH_DATE");
  // The unit has no meaning without its quantity, so the two leave together.
  if (ContientChamp(c, "LE_QTE") && !Options.GestionQte) {
    RetirerChamp(c, "LE_QTE");
    RetirerChamp(c, "UN_CODE");
  }
  if (!Options.GestionTVA) RetirerChamp(c, "TVA_CODE");
  while (c.find(";;") != std::string::npos) c = StringReplace(c, ";;", ";", rfReplaceAll);
  // TMP_LET shows the letter followed by "*" when LE_LETP1 is set, and TMP_NOTE shows whether a
  // note exists instead of its text; the stored columns stay in the sheet, out of sight.
  RemplacerChamp(c, "LE_LET", "TMP_LET", true);
  RemplacerChamp(c, "LE_NOTE", "TMP_NOTE", true);
  if (Options.GedAutorise)
    RemplacerChamp(c, "LE_GED", "TMP_GED", true);
  else
    RetirerChamp(c, "LE_GED");
  // Each insertion hangs on the one before it, so their order counts.
  // "CPT_CODE;LE_DEB_ORG;LE_CRE_ORG" becomes
  // "CPT_CODE;ECR_MON;LE_DEB_ORG;LE_CRE_ORG;LE_TAUX;LE_DEB_PIV;LE_CRE_PIV". If LE_CRE_ORG is not
  // in the layout, LE_TAUX is not added, nor the columns that hang on it.
  if (Options.MultiDevise) {
    InsererApres(c, "CPT_CODE", "ECR_MON");
    InsererApres(c, "LE_CRE_ORG", "LE_TAUX");
    InsererApres(c, "LE_TAUX", "LE_DEB_PIV");
    InsererApres(c, "LE_DEB_PIV", "LE_CRE_PIV");
  }
  // This comes after the insertions, which look for the stored names. The computed columns convert
  // the typed amounts at the row's rate, where the stored ones would be empty on a row not yet
  // converted.
  RemplacerChamp(c, "LE_DEB_PIV", "TMP_LE_DEB_PIV", false);
  RemplacerChamp(c, "LE_CRE_PIV", "TMP_LE_CRE_PIV", false);
  return c;
}

std::string LibelleParite(const std::string& Code) {
  // A code that is unknown, or whose label is blank, is shown as the code itself, so the journal's
  // caption does not end with empty brackets.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT PARITES_LIB FROM PARITES WHERE PARITES_CODE = :Code", false);
  q->ParamByName("Code").SetAsString(Code);
  q->Open();
  const std::string lib = q->Eof() ? std::string() : Trim(q->Fields()[0]->AsString());
  return lib.empty() ? Code : lib;
}

std::string LibelleJournal(const TJournalGrille& Journal, const TDerInfoJnl& DerInfo, bool MultiDevise,
                           char MonnaieDossier) {
  // The parts are added when they are known, for example "VE - Ventes. Der. saisie:
  // 03/2024-F0012". The last piece and period come from DerInfo, what this session has reached,
  // which can be ahead of the journal's stored row.
  std::string l = Journal.Code + " - " + Journal.Lib;
  if (DerInfo.Mois > 0) l += ". Der. saisie: " + DeuxChiffres(DerInfo.Mois) + "/" + std::to_string(DerInfo.Annee);
  if (!DerInfo.Piece.empty()) l += "-" + DerInfo.Piece;
  if (DateValide(Journal.DateBloq)) l += " - Bloqué jusqu'au " + DateToStr(Journal.DateBloq);
  if (MultiDevise && !Journal.Mon.empty() && Journal.Mon[0] != MonnaieDossier)
    l += " (" + LibelleParite(Journal.Mon) + ")";
  return l;
}

std::vector<TEntreeJournal> ListeJournaux() {
  std::vector<TEntreeJournal> liste;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT JNL_CODE, JNL_LIB, JNL_DER_MOIS, JNL_DER_ANNEE FROM JOURNAL ORDER BY JNL_CODE", true);
  for (; !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("JNL_CODE").AsString();
    // A journal this user may not open is left out of the list altogether, so it cannot be picked
    // and then refused.
    if (JournalInterditAccesEntreprise(code, false)) continue;
    std::string lib = q->FieldByName("JNL_LIB").AsString();
    const int32_t mois = q->FieldByName("JNL_DER_MOIS").AsInteger();
    // A month of 0 means that nothing has been keyed in the journal yet; the label then carries no
    // period.
    if (mois >= 1) lib += " (" + DeuxChiffres(mois) + "/" + std::to_string(q->FieldByName("JNL_DER_ANNEE").AsInteger()) + ")";
    liste.push_back({code, lib});
  }
  return liste;
}

std::string LibelleProposeLigne(char ModeDuplication, const std::string& Compte, const std::string& Libelle,
                                bool EcrTypeEnCours) {
  // Mode "O" is settled account by account: it becomes "T" for a third party and "N" for the
  // others. Only "T" replaces the label, with the account's title, and a standard entry under way
  // keeps its own label. In mode "T" an account missing from the chart gives an empty label.
  char mode = ModeDuplication;
  if (mode == 'O') mode = EstCompteTiers(Compte) ? 'T' : 'N';
  if (mode != 'T' || EcrTypeEnCours) return Libelle;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = :Cpt", false);
  q->ParamByName("Cpt").SetAsString(Compte);
  q->Open();
  return q->Eof() ? std::string() : q->Fields()[0]->AsString();
}

// ---- The form's logic ----------------------------------------------------------------------------------------------

TSaisieEcrGrille::TSaisieEcrGrille(IVueSaisieEcrGrille& Vue, std::unique_ptr<IGenererEcriture> Generateur,
                                   const TReglagesSaisieGrille& Reglages)
    : FVue(Vue), FGenererEcriture(std::move(Generateur)), FCompteurHT(std::make_unique<TGestionCompteurHTJet>()),
      FReglages(Reglages),
      FFeuille(std::make_unique<TMemTable>()), FMonnaie(Reglages.MonnaieDossier) {
  // The sheet is built before the handlers are set, because two of them are attached to its
  // fields.
  CreerFeuilleSaisieGrille(*FFeuille);
  FFeuille->OnCalcFields = [this](TMemTable& f) { CalculerChamps(f); };
  // The generator reports its errors through this handler, which can turn one into eeOk.
  // AccepterLigne therefore shows no second message when the generator refuses a line.
  FGenererEcriture->SetMethodeErreurEcriture([this](TErreurEcriture& Erreur) { ErreurGenerateur(Erreur); });
  FGenererEcriture->SetSurChargerEcriture([this](int32_t) { AvancerChargement(); });
  // A row is accepted before it is written (a refusal keeps it in edit, silently for the grid) and its entry
  // brought in step after; a row reached loads its entry. Bulk changes run with these off.
  FFeuille->BeforePost = [this](TMemTable&) {
    // The exception stops the post. PosterLigne catches it and reads FAnnulee to know whether the
    // row is given up or stays in edit to be corrected.
    if (FEvenementsActifs && !AccepterLigne()) throw EAbort("Opération abandonnée");
  };
  // A row given up stops the standard entry being followed.
  FFeuille->AfterCancel = [this](TMemTable&) {
    if (FEvenementsActifs) SetEcrType("");
    // Runs even with the handlers off: an insertion given up has to hand the separator back to the
    // line that opened the entry before it.
    FinInsertion(false);
  };
  // A debit typed clears the credit, and the other way round.
  auto exclusif = [this](const char* Autre) {
    // A zero does not clear the other side. That also ends the chain: clearing the credit fires
    // its own handler, which sees a zero and leaves the debit alone.
    return [this, Autre](TField& Champ) {
      if (FEvenementsActifs && Champ.AsCurrency() != Currency() &&
          FFeuille->FieldByName(Autre).AsCurrency() != Currency())
        FFeuille->FieldByName(Autre).SetAsCurrency(Currency());
    };
  };
  FFeuille->FieldByName("LE_DEB_ORG").OnChange = exclusif("LE_CRE_ORG");
  FFeuille->FieldByName("LE_CRE_ORG").OnChange = exclusif("LE_DEB_ORG");
  FFeuille->BeforeEdit = [this](TMemTable&) {
    // A refusal here comes from a conversion row or from an entry another session holds; the row
    // then stays in browse.
    if (FEvenementsActifs && !AvantEdition()) throw EAbort("Opération abandonnée");
  };
  // Their own moves and edits do not run them again.
  auto sansEvenements = [this](void (TSaisieEcrGrille::*Etape)()) {
    // The flag goes back to true and not to an earlier value, which is right because both callers
    // test that it is true before they come here. The catch does the same, otherwise one failed
    // post would leave the sheet without any check.
    FEvenementsActifs = false;
    try {
      (this->*Etape)();
    } catch (...) {
      FEvenementsActifs = true;
      throw;
    }
    FEvenementsActifs = true;
  };
  FFeuille->AfterPost = [this, sansEvenements](TMemTable&) {
    if (FEvenementsActifs) sansEvenements(&TSaisieEcrGrille::ApresPoster);
  };
  FFeuille->AfterScroll = [this, sansEvenements](TMemTable&) {
    // FDefilementActif silences scrolling on its own, while posts and edits keep their checks.
    if (FEvenementsActifs && FDefilementActif) sansEvenements(&TSaisieEcrGrille::ApresDefilementSeul);
  };
  FAnnees = AnneesSaisie(FReglages.DebutExercice, FReglages.FinExercice);
}

TSaisieEcrGrille::~TSaisieEcrGrille() = default;

bool TSaisieEcrGrille::LireJournal(const std::string& Code, TJournalGrille& J) const {
  // J is emptied first, so a false result leaves a blank journal and not the previous one's
  // values.
  J = TJournalGrille();
  if (Trim(Code).empty()) return false;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM JOURNAL WHERE JNL_CODE = :Jnl", false);
  q->ParamByName("Jnl").SetAsString(Trim(Code));
  q->Open();
  if (q->Eof()) return false;
  auto texte = [&](const char* c) { return Trim(q->FieldByName(c).AsString()); };
  J.Code = texte("JNL_CODE");
  J.Lib = q->FieldByName("JNL_LIB").AsString();
  J.Type = texte("JNL_TYPE");
  J.CF0 = texte("JNL_CF0");
  J.Mon = texte("JNL_MON");
  J.DerPiece = texte("JNL_DER_PIECE");
  J.RechCpt = texte("JNL_RECH_CPT");
  J.ContrAuto = texte("JNL_CONTR_AUTO");
  J.Nature = q->FieldByName("JNL_NATURE").AsInteger();
  J.DerMois = q->FieldByName("JNL_DER_MOIS").AsInteger();
  J.DerAnnee = q->FieldByName("JNL_DER_ANNEE").AsInteger();
  J.RuptJour = q->FieldByName("JNL_RUPT_JOUR").AsBoolean();
  J.Ext = q->FieldByName("JNL_EXT").AsBoolean();
  // A null date becomes the zero date, which DateValide reads as "not blocked".
  J.DateBloq = q->FieldByName("JNL_DATE_BLOQ").IsNull() ? TDateTime() : q->FieldByName("JNL_DATE_BLOQ").AsDateTime();
  // These functions work on the open query itself, so narrowing the SELECT to a few columns could
  // take away one that they read.
  J.GestionTVA = GestionTVAJournal(*q);
  J.GestionQte = GestionQuantiteJournal(*q);
  J.DupInt = std::string(1, DupIntJournal(*q));
  J.GestionEch = JournalAvecEcheances(J.Code);
  J.NumFacture = JournalAvecNumFacture(J.Code);
  return true;
}

std::string TSaisieEcrGrille::LegendeDossier() const {
  std::string l = FReglages.DossierRep + " " + FReglages.NomDossier + " - Exercice du " +
                  DateToStr(FReglages.DebutExercice) + " au " + DateToStr(FReglages.FinExercice);
  if (DossierNonExprimeEnEuro()) l += " (dossier exprimé en " + LibelleMonnaie(FReglages.MonnaieDossier) + ")";
  return l;
}

void TSaisieEcrGrille::SetJournal(const std::string& Code) {
  // An unknown or empty code leaves no current journal, with FJournal and FInfoJnl both blank;
  // callers test FJournal to find out. When the code is known, FJournal takes the spelling stored
  // in the base.
  FAncienJnl = FJournal;
  FJournal = Trim(Code);
  if (LireJournal(FJournal, FInfoJnl)) {
    FJournal = FInfoJnl.Code;
    // Setting the same journal again keeps what the session has reached. Otherwise the piece
    // number of the stored row would come back and the next entry would repeat a number already
    // used.
    if (FDerInfoJnl.Jnl != FJournal) {
      // The journal left behind keeps the piece and period its new entries reached.
      EnregistrerDerInfoJnl();
      // Filled only after the save above, which reads the old journal's code, piece and period
      // from this same field.
      FDerInfoJnl = {FInfoJnl.Code, FInfoJnl.DerPiece, FInfoJnl.DerAnnee, FInfoJnl.DerMois};
    }
    FVue.AfficherLibelleJournal(LibelleJournal(FInfoJnl, FDerInfoJnl, FReglages.MultiDevise, FReglages.MonnaieDossier),
                                DateValide(FInfoJnl.DateBloq));
    // The journal's currency counts in a multi-currency dossier alone; elsewhere the dossier's own
    // currency is used whatever the journal says.
    if (!FInfoJnl.Mon.empty()) FMonnaie = FReglages.MultiDevise ? FInfoJnl.Mon[0] : FReglages.MonnaieDossier;
    FVue.AfficherLegende(std::string(FInfoJnl.PieceMode() ? "Saisie en mode pièce" : "Saisie en mode bordereau") +
                         " - " + LegendeDossier());
  } else {
    FJournal.clear();
    FInfoJnl = TJournalGrille();
    FVue.AfficherLibelleJournal("", false);
  }
}

bool TSaisieEcrGrille::QuitterJournal(const std::string& Texte, int& IndexMoisChoisi, int& IndexAnneeChoisie) {
  // The two indexes stay at -1 unless a period can be offered. The result tells whether a journal
  // is current at the end, so an empty text, which is accepted and closes the sheet, also returns
  // false.
  IndexMoisChoisi = IndexAnneeChoisie = -1;
  const std::string code = Trim(Texte);
  TMemTable& f = *FFeuille;
  IGenererEcriture& g = *FGenererEcriture;
  if (f.Active()) {
    // The loaded journal typed again: its sheet stays as it is.
    if (!FJournal.empty() && code == FJournal) return true;
    // Another journal closes the sheet: the row being typed is accepted first (an empty new one dropped), and an
    // unbalanced entry keeps the journal, as a reload would.
    if (f.State() == dsEdit || f.State() == dsInsert) {
      // A row refused with FAnnulee set has been given up, and leaving goes on. A row refused for
      // a mistake keeps the journal, so that it can be corrected.
      if (LigneVide())
        f.Cancel();
      else if (!PosterLigne() && !FAnnulee)
        return false;
    }
    // The generator holds the lines already accepted. Closing now would drop an entry that was not
    // stored, since ApresPoster stores an entry when it balances.
    if (g.GetNbLignes() > 0 && g.GetSolde() != Currency()) {
      KelMessageDlg::Afficher("Vous devez équilibrer l'écriture en cours avant de continuer !", mtWarning, mbOKSeul);
      return false;
    }
  }
  // Both steps come before the new journal is read: the same journal row may have to be written
  // first, and the lock belongs to the entry being left.
  EnregistrerDerInfoJnl();
  LibererEcritureCourante();
  FTexteJournal = code;
  TJournalGrille j;
  if (!code.empty()) {
    const bool connu = LireJournal(code, j);
    if (!connu) KelMessageDlg::Afficher("Code journal incorrect !", mtWarning, mbOKSeul);
    // The basket's documents are keyed piece by piece: a slip journal is refused while its viewer shows.
    const bool bordereauPaniere = connu && JournalBordereauRefuse(j);
    // A refusal leaves nothing half set: the typed text, the sheet and the journal are emptied
    // together.
    if (!connu || (FReglages.AccesEntreprise && JournalInterditAccesEntreprise(j.Code, true)) || bordereauPaniere) {
      FTexteJournal.clear();
      FermerFeuille();
      SetJournal("");
      return false;
    }
    // Set before SetJournal is called below, which then finds the same code in FDerInfoJnl and
    // neither saves nor reads these values again.
    FDerInfoJnl = {j.Code, j.DerPiece, j.DerAnnee, j.DerMois};
    InitialiserPeriodeJournal(IndexMoisChoisi, IndexAnneeChoisie);
  } else {
    // No journal: the caption names the dossier alone and the period is emptied, "N+1" hidden with it.
    FVue.AfficherLegende(LegendeDossier());
    FVue.AfficherLibelleJournal("", false);
    ViderPeriode();
  }
  FermerFeuille();
  SetJournal(code);
  return !FJournal.empty();
}

bool TSaisieEcrGrille::ViderJournal() {
  // The period indexes are not needed here. False means that the journal is still there, because a
  // mistake in the typed row or an unbalanced entry held it back.
  int m = -1, a = -1;
  QuitterJournal("", m, a);
  return FJournal.empty();
}

bool TSaisieEcrGrille::JournalBordereauRefuse(const TJournalGrille& Journal) {
  // A journal whose type is empty is let through. The message is shown here, so callers only have
  // to undo what was typed.
  if (!FVue.PaniereAffichee() || Journal.Type.empty() || Journal.Type[0] != 'B') return false;
  KelMessageDlg::Afficher("Le journal sélectionné doit être de type \"Pièce\" pour exécuter la Panière !", mtWarning,
                          mbOKSeul);
  return true;
}

void TSaisieEcrGrille::SetEnTete(const std::string& Journal, const std::string& Mois, const std::string& Annee) {
  // The texts are kept as typed. ControlerPeriode and ChargerFeuille convert them, so setting the
  // header neither loads nor refuses anything.
  FTexteJournal = Trim(Journal);
  FTexteMois = Trim(Mois);
  FTexteAnnee = Trim(Annee);
  AfficherIndicateurNP1();
}

void TSaisieEcrGrille::ViderPeriode() {
  // The marker for the next exercise is worked out from the two texts, so it is refreshed after
  // they are cleared.
  FVue.ViderPeriode();
  FTexteMois.clear();
  FTexteAnnee.clear();
  AfficherIndicateurNP1();
}

void TSaisieEcrGrille::InitialiserPeriodeJournal(int& IndexMoisChoisi, int& IndexAnneeChoisie) {
  IndexMoisChoisi = IndexAnneeChoisie = -1;
  // The period of the journal left behind is not offered for this one.
  ViderPeriode();
  // The journal is read from the typed text and not from FJournal, which still names the one being
  // left at this point.
  TJournalGrille j;
  if (!LireJournal(FTexteJournal, j)) {
    FJournal.clear();
    FMonnaie = FReglages.MonnaieDossier;
    FVue.AfficherLibelleJournal("", false);
    return;
  }
  if (!j.Mon.empty()) FMonnaie = FReglages.MultiDevise ? j.Mon[0] : FReglages.MonnaieDossier;
  // A journal that has never been used has no last year and offers no period. A last year outside
  // the offered list gives an index of -1 for the year, while the month is still proposed.
  if (j.DerAnnee != 0) {
    IndexMoisChoisi = IndexMois(j.DerMois);
    IndexAnneeChoisie = IndexAnnee(FAnnees, j.DerAnnee);
  }
  FVue.JournalTrouve(j.Code);
}

void TSaisieEcrGrille::AfficherIndicateurNP1() {
  int32_t m = 0, a = 0;
  TDateTime premier;
  // Compares the first day of the period with the end of the exercise. With an end on 30/06/2024,
  // 07/2024 raises the marker and 06/2024 does not. A month or year that cannot be read lowers it.
  FSaisieNP1 = TryStrToInt(FTexteMois, m) && TryStrToInt(FTexteAnnee, a) && TryEncodeDate(a, m, 1, premier) &&
               premier > FReglages.FinExercice;
  FVue.AfficherIndicateurNP1(FSaisieNP1);
}

void TSaisieEcrGrille::ErreurGenerateur(TErreurEcriture& Erreur) {
  TMemTable& f = *FFeuille;
  // While a row without an account is being typed, a short message replaces the generator's own.
  // Erreur keeps its value, so the line is still refused.
  if (Erreur == eeCptCodeNonTrouve && f.Active() && (f.State() == dsEdit || f.State() == dsInsert) &&
      Trim(f.FieldByName("CPT_CODE").AsString()).empty()) {
    KelMessageDlg::Afficher("N° de compte incorrect !", mtWarning, mbOKSeul);
    return;
  }
  if (Erreur == eeSupN) {
    // The next exercise is asked about once per journal while the form is shown, by the period check or here.
    const std::string jnl = FTexteJournal.empty() ? FJournal : FTexteJournal;
    if (std::find(FJnlAvertNp1.begin(), FJnlAvertNp1.end(), jnl) != FJnlAvertNp1.end()) {
      // Turning the error into eeOk is how the question is answered without being shown again.
      Erreur = eeOk;
      return;
    }
    FGenererEcriture->MethodeErreurEcritureDefaut(Erreur);
    // Only an accepted question is remembered; after a refusal it is asked again the next time.
    if (Erreur == eeOk) FJnlAvertNp1.push_back(jnl);
    return;
  }
  FGenererEcriture->MethodeErreurEcritureDefaut(Erreur);
}

bool TSaisieEcrGrille::ControlerPeriode() {
  if (FTexteJournal.empty()) return false;
  // A newly checked period starts with entries of every origin; a filter chosen earlier does not
  // carry over.
  FiltreOrigine = toeToutes;
  int32_t m = 0, a = 0;
  TErreurEcriture code = eeOk;
  // The month is tested before the other branch uses it, since DaysInAMonth needs a month from 1
  // to 12. The period is then checked on its last day: 29/02 for 02/2024.
  if (!TryStrToInt(FTexteMois, m) || !TryStrToInt(FTexteAnnee, a) || m < 1 || m > 12)
    code = eeDateIncorrecte;
  else
    code = ControlerDateEcriture(DaysInAMonth(a, m), m, a, true, FTexteJournal);
  const bool dejaDemande =
      std::find(FJnlAvertNp1.begin(), FJnlAvertNp1.end(), FTexteJournal) != FJnlAvertNp1.end();
  if (code == eeSupN && dejaDemande) code = eeOk;
  const bool question = code == eeSupN;
  // The call can change the code: a question the user accepts comes back as eeOk. That is why what
  // was asked is noted in the line before.
  AfficherErreurEcriture(code);
  if (question && code == eeOk) FJnlAvertNp1.push_back(FTexteJournal);
  // Here the whole month has to be covered by the block. With a block up to 15/03, March still
  // opens because 31/03 is later; AccepterLigne then refuses a line of 10/03 and takes one of
  // 16/03.
  if (code == eeOk && FReglages.BlocageEntreprise && DateValide(FReglages.DateBlocageEntreprise) &&
      FReglages.DateBlocageEntreprise >= EncodeDate(a, m, DaysInAMonth(a, m))) {
    KelMessageDlg::Afficher(
        "Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " +
            DateTimeToStr(FReglages.DateBlocageEntreprise),
        mtWarning, mbOKSeul);
    return false;
  }
  return code == eeOk;
}

std::string TSaisieEcrGrille::RequeteChargement() const {
  // A sub-query limited to one due date keeps a line with several due dates as a single row, where
  // a join would repeat it. The way to limit it depends on the database.
  const std::string sousRequete =
      FReglages.MySQL || FReglages.SQLite
          ? "SELECT ECH_DATE FROM ECHEANCE WHERE LIGNE_ECRITURE.LE_CODE = ECHEANCE.LE_CODE LIMIT 1"
          : "SELECT TOP 1 ECH_DATE FROM ECHEANCE WHERE LIGNE_ECRITURE.LE_CODE = ECHEANCE.LE_CODE";
  const char* const dateLigne = "DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR)";
  std::string sql = std::string("SELECT ") + ColonnesRequete + ", (" + sousRequete + ") AS ECH_DATE" +
                    " FROM ((JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE)" +
                    " INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE)" +
                    " INNER JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE";
  // Without the month limit, the journal is read from its beginning up to the last day of the
  // chosen month, which is what OuvrirSurEcriture asks for. ChargerLignes binds its parameters on
  // the same test, so both have to change together.
  if (LimiterAuMois)
    sql += " WHERE JOURNAL.JNL_CODE = :Jnl AND ECRITURE.ECR_ANNEE = :Annee AND ECRITURE.ECR_MOIS = :Mois";
  else
    sql += std::string(" WHERE JOURNAL.JNL_CODE = :Jnl AND ") + dateLigne + " <= :DateFin";
  // The same origin and verification clauses as the standard entry list, so that an entry whose reference or
  // web date is empty stays listed under "Saisie".
  if (const std::string c = ClauseOrigineEcr(FiltreOrigine); !c.empty()) sql += " " + c;
  if (const std::string c = ClauseFiltreEcr(FiltreEcriture); !c.empty()) sql += " " + c;
  // Rows are appended in this order, which therefore also decides their TMP_CODE. LE_ORDRE comes
  // last in each case, after the entry's code.
  if (OrdreTri == otgCreation)
    sql += " ORDER BY ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_ORDRE";
  else if (FInfoJnl.PieceMode())
    sql += std::string(" ORDER BY JOURNAL.JNL_CODE, ") + dateLigne + ", ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_ORDRE";
  else
    sql += " ORDER BY JOURNAL.JNL_CODE, DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, 1), ECRITURE.ECR_CODE, "
           "LIGNE_ECRITURE.LE_ORDRE";
  return sql;
}

void TSaisieEcrGrille::FermerFeuille() {
  // Forgets what belongs to the loaded rows: modified accounts, current entry and order,
  // separators and the generator's lines. The journal, month and year are kept. The totals come
  // last, once the generator is empty, so that the panel goes back to zero.
  FFeuille->Close();
  ListeCptModif.clear();
  FNumEcr = -1;
  FLeOrdre = -1;
  FCleSepCre.clear();
  FGenererEcriture->ReinitialiserCache(false);
  CalculerTotauxEcriture(false);
}

void TSaisieEcrGrille::PreparerLigneChargee() {
  TMemTable& f = *FFeuille;
  // Runs between Append and Post, when the query's values are already in the row. Pieces and slips
  // split by day sort on the real day, other slips on the first of the month.
  const bool duJour = FInfoJnl.PieceMode() || FInfoJnl.RuptureParJour();
  const TDateTime date = DateTriLigne(f.FieldByName("ECR_ANNEE").AsInteger(), f.FieldByName("ECR_MOIS").AsInteger(),
                                      f.FieldByName("LE_JOUR").AsInteger(), duJour);
  f.FieldByName("TMP_DATE").SetAsDateTime(date);
  f.FieldByName("TMP_ED_DEF").SetAsBoolean(DateValide(date) && DateValide(FReglages.DateEditionDef) &&
                                           date <= FReglages.DateEditionDef);
  f.FieldByName("TMP_MODIF_POSSIBLE").SetAsBoolean(FReglages.DroitCorrection);
  // The line of order 0 opens its entry, so its code is noted for the separator that
  // CalculerChamps shows.
  if (f.FieldByName("LE_ORDRE").AsInteger() == 0)
    MajCleSepCreation(f.FieldByName("ECR_CODE").AsInteger(), f.FieldByName("LE_CODE").AsInteger(), false);
}

void TSaisieEcrGrille::ChargerLignes() {
  // Everything that can fail in the query comes before the sheet is touched; once the sheet is
  // being changed, the restoration object below answers for it.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteChargement(), false);
  q->ParamByName("Jnl").SetAsString(FJournal);
  if (LimiterAuMois) {
    q->ParamByName("Annee").SetAsInteger(FAnnee);
    q->ParamByName("Mois").SetAsInteger(FMois);
  } else {
    q->ParamByName("DateFin").SetAsDate(EncodeDate(FAnnee, FMois, DaysInAMonth(FAnnee, FMois)));
  }
  q->Open();
  if (FAttenteChargement != nullptr) FAttenteChargement->SetValeurMax(q->RecordCount());
  TMemTable& f = *FFeuille;
  // Whatever happens, the sheet gets its handlers, indexes and display back.
  struct TRestauration {
    // Holds what the fast load switches off. The normal path calls Finir itself, so that a failure
    // there is reported; the destructor covers the case of an exception and swallows a second one,
    // because throwing while another exception unwinds would end the program.
    TSaisieEcrGrille& G;
    TMemTable& F;
    bool Actifs;
    TMemTable::TDataSetNotifyEvent Calcul;
    std::string Index;
    bool Fait = false;
    void Finir() {
      if (Fait) return;
      Fait = true;
      // The order counts: the indexes are rebuilt before one is chosen, and the calculation is
      // back before the controls show rows that need it.
      F.EnableIndexes();
      F.SetIndexName(Index);
      F.OnCalcFields = std::move(Calcul);
      F.EnableControls();
      G.FEvenementsActifs = Actifs;
    }
    ~TRestauration() {
      try {
        Finir();
      } catch (...) {
        // The failure that brought us here is the one reported.
      }
    }
  } restauration{*this, f, FEvenementsActifs, {}, {}};
  // The previous value was taken into the restoration object just above. With the handlers on,
  // each loaded row would go through AccepterLigne as if it had been typed.
  FEvenementsActifs = false;
  f.DisableControls();
  f.Close();
  f.Open();
  f.EmptyTable();
  // One pass: the indexes are built once at the end and the computed columns computed when rows are read.
  restauration.Calcul = std::move(f.OnCalcFields);
  // A function object that has been moved from is in no defined state, so it is emptied explicitly
  // to make sure nothing is calculated during the load.
  f.OnCalcFields = nullptr;
  restauration.Index = f.IndexName();
  f.SetIndexName("");
  f.DisableIndexes();
  // The pairs of fields are matched once by name, instead of being looked up for every row. Query
  // columns the sheet does not have are ignored, and so are the computed ones.
  std::vector<std::pair<TField*, TField*>> copie;
  for (int i = 0; i < q->FieldCount(); ++i) {
    TField* source = q->Fields()[i];
    TField* cible = f.FindField(source->FieldName());
    if (cible != nullptr && cible->FieldKind() == fkData) copie.emplace_back(source, cible);
  }
  for (; !q->Eof(); q->Next()) {
    f.Append();
    // A null is left as it is, so that later IsNull tests, on the due date or the blocking date
    // for example, still tell "absent" from zero.
    for (auto& [source, cible] : copie)
      if (!source->IsNull()) cible->SetValue(source->Value());
    PreparerLigneChargee();
    f.Post();
    if (FAttenteChargement != nullptr) FAttenteChargement->SetPosition(FAttenteChargement->Position() + 1);
  }
  restauration.Finir();
  // Done after Finir, so the move runs with the indexes and handlers back in place.
  f.First();
}

bool TSaisieEcrGrille::ChargerFeuille(bool Forcer, int32_t LeCode, bool Controler) {
  // Returns false when the sheet was not loaded, or when the typed row or an unbalanced entry
  // prevents leaving the present one. Forcer reloads even for an unchanged header, LeCode is the
  // line to come back to, and Controler asks for the balance check.
  AfficherIndicateurNP1();
  TMemTable& f = *FFeuille;
  const bool ouverte = f.Active();
  // A row being typed is accepted first (an empty new one dropped): a reload never loses it.
  if (ouverte && (f.State() == dsEdit || f.State() == dsInsert)) {
    if (LigneVide())
      f.Cancel();
    else if (!PosterLigne() && !FAnnulee)
      return false;
  }
  if (ouverte && Controler && FGenererEcriture->GetNbLignes() > 0 && FGenererEcriture->GetSolde() != Currency()) {
    KelMessageDlg::Afficher("Vous devez équilibrer l'écriture en cours avant de continuer !", mtWarning, mbOKSeul);
    return false;
  }
  int32_t m = 0, a = 0;
  TryStrToInt(FTexteMois, m);
  TryStrToInt(FTexteAnnee, a);
  // The same journal and period without Forcer only refreshes the open sheet, so the entry held by
  // the generator is not lost.
  if (!Forcer && ouverte && FTexteJournal == FJournal && a == FAnnee && m == FMois) {
    f.Refresh();
    return true;
  }
  // Saves what was reached in the old journal and fills FInfoJnl, which the query's sort and the
  // preparation of each row depend on.
  SetJournal(FTexteJournal);
  if (FJournal.empty() || m < 1 || m > 12) {
    FermerFeuille();
    return false;
  }
  FMois = m;
  FAnnee = a;
  FermerFeuille();
  // The month is loaded under the wait window, which counts its rows.
  TAttente attente("AttenteCharger");
  attente.SetTexte("Chargement en cours");
  attente.SetPosition(0);
  // The load runs inside the wait window. ChargerLignes reaches it through FAttenteChargement,
  // which has to be set before Executer and cleared afterwards, as the window lives only as long
  // as this call.
  attente.SurTraitement = [&](TAttente*) {
    ChargerLignes();
    if (f.Active() && !f.IsEmpty()) attente.SetTexte("Chargement des écritures");
  };
  FAttenteChargement = &attente;
  FVue.AvantChargement();
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // The wait window has said what failed: no sheet rather than part of one.
    FAttenteChargement = nullptr;
    FVue.ApresChargement();
    FermerFeuille();
    return false;
  }
  FAttenteChargement = nullptr;
  FVue.ApresChargement();
  // The search uses the index on the line code, and the bookmark carries the row found back under
  // the display index. An unknown line falls back on the first row.
  if (LeCode >= 0) {
    const std::string index = f.IndexName();
    f.SetIndexName("LeCodeKey");
    if (!f.Locate("LE_CODE", {Variant(static_cast<int64_t>(LeCode))}, 0)) f.First();
    const TBookmark signet = f.GetBookmark();
    f.SetIndexName(index);
    f.GotoBookmark(signet);
  }
  // Applied after the positioning, because the choice of index looks at the current row's entry
  // code. When no line was asked for, the first row is taken again, since another index may have
  // another first row.
  AppliquerOrdreTri();
  if (LeCode < 0) f.First();
  return true;
}

bool TSaisieEcrGrille::OuvrirSurEcriture(int32_t EcrCode, int32_t LeCode) {
  // The entry is noted before the test, so a negative code leaves it in FNumEcr and nothing is
  // opened.
  FNumEcr = EcrCode;
  if (EcrCode < 0) return false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT ECR_ANNEE, ECR_MOIS, ECRITURE.JNL_CODE, LE_ORDRE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
      "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.ECR_CODE = :Ecr ORDER BY LE_ORDRE",
      false);
  q->ParamByName("Ecr").SetAsInteger(EcrCode);
  q->Open();
  if (q->Eof()) throw EGestion(Format("Ecriture %d introuvable !", EcrCode));
  const int32_t annee = q->FieldByName("ECR_ANNEE").AsInteger(), mois = q->FieldByName("ECR_MOIS").AsInteger();
  const std::string jnl = Trim(q->FieldByName("JNL_CODE").AsString());
  q->Close();
  // The month limit is lifted so that the entry is seen with what comes before it in the journal,
  // and the header is set as if it had been typed.
  LimiterAuMois = false;
  SetEnTete(jnl, DeuxChiffres(mois), std::to_string(annee));
  if (!ControlerPeriode() || !ChargerFeuille(true, LeCode, false)) return false;
  TMemTable& f = *FFeuille;
  // A line that is not the entry's (another entry's, or its account left the chart) falls back on its first.
  if (LeCode < 0 || f.IsEmpty() || f.FieldByName("ECR_CODE").AsInteger() != EcrCode) {
    f.SetIndexName("EcrOrdreKey");
    // The entry's opening line has the order 0. If it is missing, the entry is not in the sheet,
    // and an exception says so instead of showing another one.
    if (!f.Locate("ECR_CODE;LE_ORDRE", {Variant(static_cast<int64_t>(EcrCode)), Variant(static_cast<int64_t>(0))}, {}))
      throw EGestion(Format("Impossible de charger l'écriture ! (%d)", EcrCode));
    const TBookmark signet = f.GetBookmark();
    AppliquerOrdreTri();
    f.GotoBookmark(signet);
  }
  // The row reached loads its entry into the generator as a scroll onto it would.
  FNumEcr = -2;
  // The -2 just set differs from the code of a row freshly read from the base, so ApresDefilement
  // sees a change of entry and loads it, even if the same one was current before.
  ApresDefilement();
  return true;
}

void TSaisieEcrGrille::AppliquerOrdreTri() {
  TMemTable& f = *FFeuille;
  // The current row decides between the ordinary and the Nv indexes; in an empty sheet the entry
  // being worked on decides instead.
  const int32_t ecr = f.Active() && !f.IsEmpty() ? f.FieldByName("ECR_CODE").AsInteger() : FNumEcr;
  std::string index;
  // The separator is a column and the value that marks an entry's first line. In creation order it
  // is TMP_SEP_CREATION, which follows the codes; in the other sorts it is LE_ORDRE at 0.
  if (OrdreTri == otgCreation) {
    FChampSeparateur = "TMP_SEP_CREATION";
    FValeurSeparateur = "Vrai";
    index = ecr < -1 ? "NvEcrCodeKey" : "EcrOrdreKey";
  } else {
    FChampSeparateur = "LE_ORDRE";
    FValeurSeparateur = "0";
    if (OrdreTri == otgPiece && FInfoJnl.PieceMode())
      index = ecr < 0 ? "NvEcrNumPiece" : "NumPiece";
    else
      index = ecr < 0 ? "NvEcrDateKey" : FInfoJnl.PieceMode() ? "DateKeyPiece" : "DateKeyBdx";
  }
  // A row being typed keeps the index under it; the choice applies at the next reload.
  if (f.IndexName() == index || (f.Active() && f.State() != dsBrowse)) return;
  if (f.Active() && !f.IsEmpty()) {
    // Changing the index keeps no position by itself; the bookmark puts the user back on the same
    // row in the new order.
    const TBookmark signet = f.GetBookmark();
    f.SetIndexName(index);
    f.GotoBookmark(signet);
  } else {
    f.SetIndexName(index);
  }
}

bool TSaisieEcrGrille::ValiderEnTete() {
  // The period is checked first, and nothing is closed or loaded when it is refused.
  bool ok = ControlerPeriode() && ChargerFeuille(true, -1, true);
  // What this session's entries reached is written before the journal's row is read again, never lost with it.
  EnregistrerDerInfoJnl();
  TJournalGrille j;
  // The journal is read again after the save, so FDerInfoJnl holds what the base now has, whether
  // or not the load succeeded.
  if (LireJournal(FTexteJournal, j)) FDerInfoJnl = {j.Code, j.DerPiece, j.DerAnnee, j.DerMois};
  return ok;
}

void TSaisieEcrGrille::MajCleSepCreation(int32_t EcrCode, int32_t LeCode, bool Forcer) {
  // Keeps, for each entry, the code of the line that opens it. Unless forced, a code takes over
  // only when it is older: stored codes go up, so 118 replaces 120, while temporary codes go down,
  // so -3 replaces -5 and -7 does not. An entry not yet known takes whatever code comes.
  auto it = FCleSepCre.find(EcrCode);
  if (it == FCleSepCre.end()) {
    FCleSepCre[EcrCode] = LeCode;
    return;
  }
  const int32_t stocke = it->second;
  if (Forcer || (LeCode < -1 && LeCode > stocke) || (LeCode >= -1 && LeCode < stocke)) it->second = LeCode;
}

int32_t TSaisieEcrGrille::CleSepCreation(int32_t EcrCode) const {
  // An entry without a noted line gives -1, which is also the code of a row not yet accepted.
  auto it = FCleSepCre.find(EcrCode);
  return it == FCleSepCre.end() ? -1 : it->second;
}

void TSaisieEcrGrille::CalculerChamps(TMemTable& f) {
  // Works on the row being read and writes computed columns only, so it can run at each read
  // without changing what is stored.
  auto s = [&](const char* c) { return f.FieldByName(c).AsString(); };
  auto b = [&](const char* c) { return f.FieldByName(c).AsBoolean(); };
  auto n = [&](const char* c) { return f.FieldByName(c).AsInteger(); };
  // Documents.
  bool ged = IdDocumentLienGED(s("ECR_GED")) >= 0 || IdDocumentLienGED(s("LE_GED")) >= 0;
  // A document counts when the entry or the line has a link to the document store, when the entry
  // has a reference that EstReferenceRUZ recognises, or when there is a web address and the
  // dossier allows them.
  if (!ged) ged = EstReferenceRUZ(s("ECR_GED")) || (FReglages.UrlPiece && (!s("LE_URL").empty() || !s("ECR_URL").empty()));
  f.FieldByName("TMP_GED").SetAsBoolean(ged);
  f.FieldByName("TMP_LET").SetAsString(s("LE_LET") + (b("LE_LETP1") ? "*" : ""));
  const std::string compte = Trim(s("CPT_CODE"));
  f.FieldByName("TMP_ACTIVE_TVA").SetAsBoolean(FInfoJnl.GestionTVA && EstCompteImmoChargeProduit(compte));
  // These four say which cells make sense on the row; the display rules grey the others. The due
  // date needs both a journal that manages them and a third-party account.
  f.FieldByName("TMP_ACTIVE_REGL").SetAsBoolean(EstReglementActif(compte, n("JNL_NATURE")));
  f.FieldByName("TMP_ACTIVE_ECH").SetAsBoolean(FInfoJnl.GestionEch && EstCompteTiers(compte));
  f.FieldByName("TMP_ACTIVE_TAUX").SetAsBoolean(Trim(s("ECR_MON")) != "E");
  const int32_t ecr = n("ECR_CODE"), le = n("LE_CODE");
  // A row of a new entry, with both codes at -1, opens that entry. Any other row opens its entry
  // when its line code is the one MajCleSepCreation kept.
  f.FieldByName("TMP_SEP_CREATION")
      .SetAsBoolean((ecr == -1 && le == -1) || (FCleSepCre.count(ecr) != 0 && FCleSepCre.at(ecr) == le));
  TDateTime date;
  const bool dateOk = TryEncodeDate(n("ECR_ANNEE"), n("ECR_MOIS"), n("LE_JOUR"), date);
  const TDateTime bloq = f.FieldByName("JNL_DATE_BLOQ").IsNull() ? TDateTime() : f.FieldByName("JNL_DATE_BLOQ").AsDateTime();
  // The limit is included: a journal blocked up to 31/03 also marks a line of 31/03. A day that
  // does not exist in the month is not marked.
  f.FieldByName("TMP_JNL_BLOQ").SetAsBoolean(dateOk && DateValide(bloq) && bloq >= date);
  f.FieldByName("TMP_ECR_COMPTA_ENT_BLOQ")
      .SetAsBoolean(dateOk && FReglages.AccesEntreprise && DateValide(FReglages.DateBlocageEntreprise) &&
                    FReglages.DateBlocageEntreprise >= date);
  // A conversion-difference row has no typed amount, so its stored pivot amounts are shown. For
  // the others, the typed amounts are converted on the fly, which shows the result before anything
  // is stored.
  if (b("LE_CONV")) {
    f.FieldByName("TMP_LE_DEB_PIV").SetAsCurrency(f.FieldByName("LE_DEB_PIV").AsCurrency());
    f.FieldByName("TMP_LE_CRE_PIV").SetAsCurrency(f.FieldByName("LE_CRE_PIV").AsCurrency());
  } else {
    const double taux = f.FieldByName("LE_TAUX").AsFloat();
    f.FieldByName("TMP_LE_DEB_PIV").SetAsCurrency(ConvertiLigne(f.FieldByName("LE_DEB_ORG").AsCurrency(), taux));
    f.FieldByName("TMP_LE_CRE_PIV").SetAsCurrency(ConvertiLigne(f.FieldByName("LE_CRE_ORG").AsCurrency(), taux));
  }
  // A final null character is removed before the test, otherwise an empty note ending with one
  // would be shown as a note.
  auto note = [&](const char* c) {
    std::string t = s(c);
    if (!t.empty() && t.back() == '\0') t.pop_back();
    return !Trim(t).empty();
  };
  f.FieldByName("TMP_NOTE").SetAsBoolean(note("LE_NOTE") || note("ECR_NOTE"));
}

Currency TSaisieEcrGrille::ConvertiLigne(Currency Montant, double Taux) const {
  return ConvertirMontantTaux(Taux, Montant, FReglages.ConversionDivision);
}

// ---- Totals ---------------------------------------------------------------------------------------------------------

void TSaisieEcrGrille::SetMontant(TZoneGrille Zone, Currency& Champ, Currency Valeur) {
  // The field and the display change together here, so an amount kept by the form is the one on
  // screen.
  Champ = Valeur;
  FVue.AfficherMontant(Zone, Valeur);
  // The warning is for a cash account, one beginning with 53, whose balance has gone to the credit
  // side. As it is settled at each display of the credit balance, it also disappears here when the
  // balance comes back.
  if (Zone == zgSoldeCaisseCre)
    FVue.AfficherCaisseCreditrice(Valeur > Currency() && FInfoJnl.CF0.rfind("53", 0) == 0);
}

void TSaisieEcrGrille::AfficherSoldes(Currency Deb, Currency Cre) {
  // The balance is shown on one side and the other is zeroed: 100 in debit and 120 in credit give
  // 0 on the debit side and 20 on the credit side.
  SetMontant(zgSommeDeb, FSommeDeb, Deb);
  SetMontant(zgSommeCre, FSommeCre, Cre);
  const Currency solde = Deb - Cre;
  if (solde < Currency()) {
    SetMontant(zgSoldeDeb, FSoldeDeb, Currency());
    SetMontant(zgSoldeCre, FSoldeCre, Currency() - solde);
  } else {
    SetMontant(zgSoldeDeb, FSoldeDeb, solde);
    SetMontant(zgSoldeCre, FSoldeCre, Currency());
  }
}

void TSaisieEcrGrille::CalculerTotauxEcriture(bool RecalculerSoldeCompte) {
  // The account's balance needs the balance table, so callers ask for it only when it may have
  // changed; the other totals come from the generator's lines.
  if (RecalculerSoldeCompte) CalculerSoldeCompte();
  Currency deb, cre, caisse;
  const bool tresorerie = PanneauTresorerie();
  for (int32_t i = 0; i < FGenererEcriture->GetNbLignes(); ++i) {
    const TLigneEcriture l = FGenererEcriture->LLignes(i);
    deb += l.LE_DEB_ORG;
    cre += l.LE_CRE_ORG;
    // Cash moves opposite to the counterpart lines, so the treasury account's own lines are left
    // out, or the movement would be counted twice. A credit of 50 on a customer makes caisse -50
    // and raises the cash shown by 50.
    if (tresorerie && Trim(l.CPT_CODE) != FInfoJnl.CF0) caisse += ConvertiLigne(l.LE_DEB_ORG - l.LE_CRE_ORG, l.LE_TAUX);
  }
  if (tresorerie) {
    const Currency c = FSoldeCaisse - caisse;
    if (c < Currency()) {
      SetMontant(zgSoldeCaisseDeb, FSoldeCaisseDeb, Currency());
      SetMontant(zgSoldeCaisseCre, FSoldeCaisseCre, Currency() - c);
    } else {
      SetMontant(zgSoldeCaisseDeb, FSoldeCaisseDeb, c);
      SetMontant(zgSoldeCaisseCre, FSoldeCaisseCre, Currency());
    }
  }
  AfficherSoldes(deb, cre);
  // An entry without lines counts as balanced, so the options are available before the first line
  // is posted.
  const bool equilibre = FGenererEcriture->GetNbLignes() <= 0 || FGenererEcriture->GetSolde() == Currency();
  FVue.ActiverOptions(equilibre, equilibre && !SaisieAuKm);
}

void TSaisieEcrGrille::TotauxSaisieMontant(bool EnCredit, Currency Tape) {
  // Shows the totals as if the amount being typed were already posted; neither the row nor the
  // generator is changed.
  TMemTable& f = *FFeuille;
  if (!f.Active()) return;
  const Currency debit = EnCredit ? f.FieldByName("LE_DEB_ORG").AsCurrency() : Tape;
  const Currency credit = EnCredit ? Tape : f.FieldByName("LE_CRE_ORG").AsCurrency();
  const int32_t leCode = f.FieldByName("LE_CODE").AsInteger();
  const std::string compte = Trim(f.FieldByName("CPT_CODE").AsString());
  Currency debPiv = debit, crePiv = credit;
  const double taux = f.FieldByName("LE_TAUX").AsFloat();
  // With a rate of 0 the amount is used unconverted in the cash figures.
  if (taux != 0) {
    debPiv = ConvertiLigne(debit, taux);
    crePiv = ConvertiLigne(credit, taux);
  }
  Currency deb, cre, caisseDeb, caisseCre;
  for (int32_t i = 0; i < FGenererEcriture->GetNbLignes(); ++i) {
    const TLigneEcriture l = FGenererEcriture->LLignes(i);
    // The generator still holds this row's old amount, which has to be left out: a debit of 100
    // being changed to 80 must count 80 and not 180. A row not yet accepted has the code -1 and
    // nothing to leave out.
    if (leCode != -1 && l.LE_CODE == leCode) continue;
    deb += l.LE_DEB_ORG;
    cre += l.LE_CRE_ORG;
    if (Trim(l.CPT_CODE) != FInfoJnl.CF0) {
      caisseDeb += ConvertiLigne(l.LE_DEB_ORG, l.LE_TAUX);
      caisseCre += ConvertiLigne(l.LE_CRE_ORG, l.LE_TAUX);
    }
  }
  AfficherSoldes(deb + debit, cre + credit);
  if (PanneauTresorerie()) {
    if (compte != FInfoJnl.CF0) {
      caisseDeb += debPiv;
      caisseCre += crePiv;
    }
    // The same figure as in CalculerTotauxEcriture with its sign turned round: a positive gap here
    // is a credit balance of the cash account.
    const Currency ecart = caisseDeb - caisseCre - FSoldeCaisse;
    if (ecart > Currency()) {
      SetMontant(zgSoldeCaisseDeb, FSoldeCaisseDeb, Currency());
      SetMontant(zgSoldeCaisseCre, FSoldeCaisseCre, ecart);
    } else {
      SetMontant(zgSoldeCaisseCre, FSoldeCaisseCre, Currency());
      SetMontant(zgSoldeCaisseDeb, FSoldeCaisseDeb, Currency() - ecart);
    }
  }
}

namespace {
// Debit minus credit of an account in the balance: N and N+1, or N+1 only.
bool SoldeBalanceCompte(const std::string& Compte, bool NP1Seul, Currency& Solde) {
  // The result tells whether the account has a row in the balance, while Solde is set in both
  // cases. With 100 in N and 30 in N+1, the balance is 130, or 30 when only N+1 is asked for.
  Currency n, np1;
  const bool ligne = UtilsSaisie::SoldeBalance(Compte, n, np1);
  Solde = NP1Seul ? np1 : n + np1;
  return ligne;
}
}  // namespace

void TSaisieEcrGrille::CalculerSoldeCompte() {
  // The balance worker still writing: its result is waited for rather than a balance half updated.
  if (TThreadBalanceCpt* t = FGenererEcriture->GetThreadBalanceCpt(); t != nullptr && !t->ThreadSuspendu()) {
    // Nothing is computed in this case and the old figure stays; RelancerSoldeCompte is the way to
    // try again.
    FVue.AttendreSoldeCompte();
    return;
  }
  Currency solde;
  const bool ligne = SoldeBalanceCompte(FCompteCourant, FReglages.ExisteEcritureSimu, solde);
  // The local generator's amounts not yet sent count with the stored balance (not with simulation entries).
  if (auto* locale = dynamic_cast<TGenererEcritureLocale*>(FGenererEcriture.get());
      locale != nullptr && !FCompteCourant.empty() && !(ligne && FReglages.ExisteEcritureSimu))
    solde += locale->ObtenirMontantBalanceASynchro(FCompteCourant);
  // Setting the amount also displays it, so the result needs no other step.
  SetMontant(zgSoldeCompte, FSoldeCompte, solde);
}

bool TSaisieEcrGrille::RelancerSoldeCompte() {
  // False while the worker is still writing, so a caller can repeat the call until it returns
  // true.
  TThreadBalanceCpt* t = FGenererEcriture->GetThreadBalanceCpt();
  if (t != nullptr && !t->ThreadSuspendu()) return false;
  CalculerSoldeCompte();
  return true;
}

void TSaisieEcrGrille::CalculerSoldeCaisse() {
  // Without a treasury panel the figure stays at zero, so nothing from an earlier journal remains
  // in it.
  FSoldeCaisse = Currency();
  if (!PanneauTresorerie()) return;
  SoldeBalanceCompte(FInfoJnl.CF0, false, FSoldeCaisse);
  for (int32_t i = 0; i < FGenererEcriture->GetNbLignes(); ++i) {
    const TLigneEcriture l = FGenererEcriture->LLignes(i);
    // Takes the loaded entry back out of the stored balance, so that CalculerTotauxEcriture can
    // count its lines as they now stand. With a balance of 500 that includes a customer credit of
    // 50, this gives 500 - 50 = 450, and the totals show 450 + 50 = 500 again until a line
    // changes.
    if (Trim(l.CPT_CODE) != FInfoJnl.CF0) FSoldeCaisse += ConvertiLigne(l.LE_DEB_ORG - l.LE_CRE_ORG, l.LE_TAUX);
  }
}

void TSaisieEcrGrille::SetCompteCourant(const std::string& Compte) {
  const std::string c = Trim(Compte);
  // The same account again costs no query, which matters as this runs at each scroll. To refresh
  // the balance alone, CalculerSoldeCompte has to be called.
  if (c.empty() || c == FCompteCourant) return;
  FCompteCourant = c;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = :Cpt", false);
  q->ParamByName("Cpt").SetAsString(c);
  q->Open();
  const std::string lib = q->Eof() ? std::string() : q->Fields()[0]->AsString();
  FVue.AfficherCompte(lib, utf8::Longueur(lib) > 30);
  // The columns that depend on the account follow the same tests as the computed columns of
  // CalculerChamps, except for the VAT column, which here looks at the account alone.
  FVue.AfficherColonnesCompte(EstCompteImmoChargeProduit(c), EstReglementActif(c, FInfoJnl.Nature),
                              FInfoJnl.GestionEch && EstCompteTiers(c));
  CalculerSoldeCompte();
  // Outside an entry the assistants' entries show which of them concern the account.
  if (FNumEcr == -1 && !FModeAjoutEcr) FVue.MarquerOffresORI(MarquesORICompte(c));
}

// Edits the rows of an entry that Filtre picks: they are found by the entry's index, then reached one by one by
// their identity, so that a changed key does not move the walk; the index and the current row are restored.
void TSaisieEcrGrille::ModifierLignes(int32_t EcrCode, const std::function<bool(TMemTable&)>& Filtre,
                                      const std::function<void(TMemTable&)>& Modifier) {
  // Changes the sheet alone: a caller that changes amounts, days or orders updates the generator's
  // lines itself. The handlers are off, so these posts neither check the rows nor store the entry.
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return;
  const bool actifs = FEvenementsActifs;
  FEvenementsActifs = false;
  const std::string index = f.IndexName();
  const int32_t courant = f.FieldByName("TMP_CODE").AsInteger();
  std::vector<int32_t> lignes;
  f.SetIndexName("EcrCodeKey");
  if (f.FindKey({Variant(static_cast<int64_t>(EcrCode))}))
    for (; !f.Eof() && f.FieldByName("ECR_CODE").AsInteger() == EcrCode; f.Next())
      if (Filtre(f)) lignes.push_back(f.FieldByName("TMP_CODE").AsInteger());
  f.SetIndexName("PrimaryKey");
  for (int32_t tmp : lignes) {
    // A row that has gone since the first pass is skipped without an error.
    if (!f.FindKey({Variant(static_cast<int64_t>(tmp))})) continue;
    f.Edit();
    Modifier(f);
    f.Post();
  }
  f.SetIndexName(index);
  const bool retrouvee = f.Locate("TMP_CODE", {Variant(static_cast<int64_t>(courant))}, 0);
  FEvenementsActifs = actifs;
  // A row of the sheet lost on the way is said; a row not yet posted (no number) has none to find.
  if (!retrouvee && courant > 0) throw EGestion("La ligne d'écriture n'éxiste pas !");
  if (!retrouvee) f.First();
}

void TSaisieEcrGrille::EffacerMarquesDoublon() {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return;
  const bool actifs = FEvenementsActifs;
  FEvenementsActifs = false;
  const std::string index = f.IndexName();
  const int32_t courant = f.FieldByName("TMP_CODE").AsInteger();
  std::vector<int32_t> lignes;
  // The whole sheet is walked, since the marks are cleared wherever they are and not just on the
  // current entry. The rows are listed first and edited afterwards, as in ModifierLignes.
  for (f.First(); !f.Eof(); f.Next())
    if (f.FieldByName("TMP_PIECE_VALIDE").AsBoolean() || f.FieldByName("TMP_FACTURE_VALIDE").AsBoolean())
      lignes.push_back(f.FieldByName("TMP_CODE").AsInteger());
  f.SetIndexName("PrimaryKey");
  for (int32_t tmp : lignes) {
    if (!f.FindKey({Variant(static_cast<int64_t>(tmp))})) continue;
    f.Edit();
    f.FieldByName("TMP_PIECE_VALIDE").SetAsBoolean(false);
    f.FieldByName("TMP_FACTURE_VALIDE").SetAsBoolean(false);
    f.Post();
  }
  f.SetIndexName(index);
  const bool retrouvee = f.Locate("TMP_CODE", {Variant(static_cast<int64_t>(courant))}, 0);
  FEvenementsActifs = actifs;
  // The message on screen goes with the marks on the rows.
  FVue.AfficherDoublonPiece("", false);
  if (!retrouvee) throw EGestion("La ligne d'écriture n'éxiste pas !");
}

// ---- Standard entries --------------------------------------------------------------------------------------------

TContexteFormuleEcrType TSaisieEcrGrille::ContexteFormuleEcrType() const {
  const IGenererEcriture& g = *FGenererEcriture;
  TContexteFormuleEcrType c;
  // The balance is asked for only when there are lines; an empty entry counts as zero.
  c.Solde = g.GetNbLignes() > 0 ? g.GetSolde() : Currency();
  TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
  c.TauxTVA = !FJournal.empty() && journal.FindKey({Variant(FJournal)}) ? journal.FieldByName("JNL_TVA").AsFloat() : 0.0;
  // The function keeps a pointer to this form and reads the generator when it is called, so it
  // sees lines added after the context was made, and must not be used once the form is gone.
  c.MontantLigne = [this](int32_t N, Currency& Montant) {
    const IGenererEcriture& e = *FGenererEcriture;
    const int32_t index = FLgnEcrType + N - 1;
    if (index < 0 || index >= e.GetNbLignes() || !e.IndiceLigneExiste(index)) return false;
    const TLigneEcriture l = e.LLignes(index);
    Montant = l.LE_DEB_ORG != Currency() ? l.LE_DEB_ORG : l.LE_CRE_ORG;
    return true;
  };
  return c;
}

double TSaisieEcrGrille::ValeurElementEcrType(const std::string& Element) const {
  return ValeurElementFormuleEcrType(Element, ContexteFormuleEcrType());
}

Currency TSaisieEcrGrille::MontantLigneEcrType(const std::string& Formule) const {
  return MontantFormuleEcrType(Formule, ContexteFormuleEcrType());
}

bool TSaisieEcrGrille::LigneEcrTypeCredit(const std::string& Colonne) const {
  const IGenererEcriture& g = *FGenererEcriture;
  // The side can depend on the balance left so far, hence the same rule as in the context: no
  // lines, no balance.
  return LigneEcrTypeAuCredit(Colonne, g.GetNbLignes() > 0 ? g.GetSolde() : Currency());
}

// ---- Typing -------------------------------------------------------------------------------------------------------

namespace {
// The piece number given to the line that PeutFermer adds to balance an entry. It is not a real
// number: it is not kept as the journal's last piece, not proposed to the next line, and not
// copied to the entry's other lines.
const char* const PieceReequilibrage = "********";
}  // namespace

bool TSaisieEcrGrille::ControlerEquilibre() {
  // Shows its own message, so a caller only has to stop when the answer is false.
  if (FGenererEcriture->GetNbLignes() == 0 || FGenererEcriture->GetSolde() == Currency()) return true;
  KelMessageDlg::Afficher("Vous devez équilibrer l'écriture en cours avant de continuer !", mtWarning, mbOKSeul);
  return false;
}

void TSaisieEcrGrille::AjouterNouvelleLigne() {
  TMemTable& f = *FFeuille;
  if (!f.Active()) return;
  // A new line may hold other securities; the offers follow the entry with its new row, whatever filled it (the
  // first row of a new entry concerns nothing yet: every assistant is listed).
  FAjouterORI[static_cast<size_t>(oriVMP)] = true;
  // The destructor refreshes the offers at each way out, the early returns included. Suite is
  // still false if filling the row fails, and the row then counts as the first of a new entry.
  struct TApresNouvelleLigne {
    TSaisieEcrGrille& G;
    bool Suite = false;
    ~TApresNouvelleLigne() { G.RafraichirORI(Suite); }
  } apres{*this};
  const IGenererEcriture& g = *FGenererEcriture;
  const bool suite = RemplirNouvelleLigne();
  apres.Suite = suite;
  // The assisted VAT entry writes its own lines; the counterpart rules "C" and "O" come before a standard entry.
  const std::string regle = Trim(FInfoJnl.ContrAuto);
  if (suite && !ToucheF10 && (regle.rfind('C', 0) == 0 || regle.rfind('O', 0) == 0)) {
    ContrepartieAutomatique();
  } else if (!FEcrType.empty()) {
    AppliquerLigneEcritureType();
  } else if (suite && FInfoJnl.GestionTVA) {
    // The VAT line the entry's last line calls for (its VAT account and amount, a third party's reference account).
    TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
    if (!journal.FindKey({Variant(FJournal)})) return;
    // An unreadable setting behaves as if the journal cleared account numbers, which lets the
    // proposed account in.
    bool razNumCpt = true;
    try {
      razNumCpt = RazNumCptJournal(journal);
    } catch (const EGestion&) {
      // Already said when the row was filled.
    }
    std::string propose, compte = Trim(f.FieldByName("CPT_CODE").AsString());
    Currency debit, credit;
    try {
      CalculerLigneTVA(g, journal, *DataModuleBDDCompta().TableCOMPTE(), propose, debit, credit, -1, true);
    } catch (const EGestion& e) {
      KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
      return;
    }
    // A journal keeping account numbers keeps the last line's account; the proposal's amounts stay. Otherwise
    // a third party's alternative base accounts come in its counter's order.
    if (razNumCpt) {
      compte = propose;
      if (GestionMultiHTActive() && FCompteurHT->Actif() && !FCompteurHT->Eof()) {
        if (!compte.empty()) {
          // When the proposal is already the account the counter points at, the counter moves on,
          // so the next base line gets the following account and not the same one twice.
          if (EstCompteTiers(Trim(g.LLignes(g.GetNbLignes() - 1).CPT_CODE)) && compte == FCompteurHT->AchCptCode())
            FCompteurHT->AllerAuSuivant();
        } else if (!FCompteurHT->AchCptCode().empty()) {
          // Without a proposal of its own, the line takes the counter's account, which then moves
          // on in the same way.
          compte = FCompteurHT->AchCptCode();
          FCompteurHT->AllerAuSuivant();
        }
      }
    }
    if (!compte.empty()) {
      f.FieldByName("CPT_CODE").SetAsString(compte);
      SetCompteCourant(compte);
    }
    // One side alone is written. A debit of zero means that the proposal is a credit, or that
    // there is none, and the row then keeps a zero.
    if (debit == Currency()) f.FieldByName("LE_CRE_ORG").SetAsCurrency(credit);
    else f.FieldByName("LE_DEB_ORG").SetAsCurrency(debit);
  }
}

bool TSaisieEcrGrille::RemplirNouvelleLigne() {
  TMemTable& f = *FFeuille;
  const IGenererEcriture& g = *FGenererEcriture;
  // An unbalanced entry goes on, anything else starts a new one. The result tells the caller
  // which, because a counterpart or a VAT line makes sense only in an entry that goes on.
  const bool suite = g.GetNbLignes() > 0 && g.GetSolde() != Currency();
  std::string piece, lib, compte, facture;
  int32_t jour = 1, ordre = 0;
  char monnaie = FMonnaie;
  double taux = 1.0;
  const bool situationBordereau = FInfoJnl.Nature == 5 && FInfoJnl.Type == "B";
  if (suite) {
    // The entry's last line gives its day, piece, invoice, rate, label and account (unless the journal clears
    // them); in slip mode each line is a piece of its own. The row is in the entry's currency.
    const TLigneEcriture derniere = g.LLignes(IndexDerniereLigne());
    if (g.GetEcriture().ECR_MON != '\0') monnaie = g.GetEcriture().ECR_MON;
    taux = derniere.LE_TAUX;
    // One more than the last line's order, so the row sorts after it in the indexes that end with
    // LE_ORDRE.
    ordre = derniere.LE_ORDRE + 1;
    if (FInfoJnl.NumFacture) facture = derniere.LE_FACTURE;
    piece = derniere.LE_PIECE == PieceReequilibrage ? std::string() : derniere.LE_PIECE;
    if (!FInfoJnl.PieceMode() && !situationBordereau && FDerInfoJnl.Jnl == FJournal && !FDerInfoJnl.Piece.empty())
      piece = IncrementerNumeroPiece(FDerInfoJnl.Piece);
    jour = derniere.LE_JOUR;
    bool razLib = true, razCompte = true;
    TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
    try {
      if (journal.FindKey({Variant(FJournal)})) {
        razLib = RazLibJournal(journal);
        razCompte = RazNumCptJournal(journal);
      }
    } catch (const EGestion& e) {
      // A setting left empty up to the firm: said, and the line starts empty.
      KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
    }
    if (!razLib) lib = derniere.LE_LIB;
    if (!razCompte) compte = Trim(derniere.CPT_CODE);
  } else {
    // A balanced entry is left: the next row starts a new one, whose cash starts from the stored balance.
    if (FNumEcr != -1) {
      LibererEcritureCourante();
      FNumEcr = -1;
      FGenererEcriture->ReinitialiserCache(false);
    }
    // Comes after the generator was emptied: with no lines to take back out, the cash starts from
    // the stored balance itself.
    CalculerSoldeCaisse();
    CalculerTotauxEcriture(false);
    piece = FDerInfoJnl.Jnl == FJournal && !FDerInfoJnl.Piece.empty() ? IncrementerNumeroPiece(FDerInfoJnl.Piece)
                                                                        : std::string();
    // In a journal of this nature, entries are dated at the end of the month: 30 in April, 29 in
    // February 2024. In slip mode the piece number is also left blank.
    if (FInfoJnl.Nature == 5) {
      jour = DaysInAMonth(FAnnee, FMois);
      if (!FInfoJnl.PieceMode()) piece.clear();
    }
    // An entry in another currency (a multi-currency dossier) starts at that currency's rate on the month's first
    // day; a dossier kept in one currency has its amounts at rate 1.
    TDateTime debutMois;
    if (FReglages.MultiDevise && monnaie != 'E' && TryEncodeDate(FAnnee, FMois, 1, debutMois)) {
      try {
        if (const double t = TauxParite(std::string(1, monnaie), false, debutMois); t != 0) taux = t;
      } catch (const std::exception&) {
        // No rate known: the row keeps 1 for the operator to type.
      }
    }
  }
  // With the handlers on, arriving on the blank row would be taken for a change of entry, and the
  // entry being continued would be refused or dropped.
  const bool actifs = FEvenementsActifs;
  FEvenementsActifs = false;
  f.Append();
  FEvenementsActifs = actifs;
  // The row takes the entry's code at once when it continues one. A new entry has -1 until
  // AccepterLigne creates it in the generator.
  f.FieldByName("ECR_CODE").SetAsInteger(suite ? g.GetEcriture().ECR_CODE : -1);
  f.FieldByName("LE_CODE").SetAsInteger(-1);
  f.FieldByName("LE_ORDRE").SetAsInteger(ordre);
  f.FieldByName("JNL_CODE").SetAsString(FJournal);
  f.FieldByName("ECR_MOIS").SetAsInteger(suite ? g.GetEcriture().ECR_MOIS : FMois);
  f.FieldByName("ECR_ANNEE").SetAsInteger(suite ? g.GetEcriture().ECR_ANNEE : FAnnee);
  f.FieldByName("ECR_MON").SetAsString(std::string(1, monnaie));
  f.FieldByName("ECR_REF").SetAsString(suite ? g.GetEcriture().ECR_REF : std::string());
  // A line added to an entry keeps it reversible or not (the header is rewritten from the row); a new entry is
  // reversible when the journal says so.
  f.FieldByName("ECR_EXT").SetAsBoolean(FInfoJnl.Ext || (suite && g.GetEcriture().ECR_EXT));
  f.FieldByName("LE_JOUR").SetAsInteger(jour);
  f.FieldByName("LE_PIECE").SetAsString(piece);
  f.FieldByName("LE_FACTURE").SetAsString(facture);
  f.FieldByName("LE_LIB").SetAsString(lib);
  f.FieldByName("CPT_CODE").SetAsString(compte);
  f.FieldByName("LE_TAUX").SetAsFloat(taux);
  f.FieldByName("JNL_NATURE").SetAsInteger(FInfoJnl.Nature);
  f.FieldByName("TMP_MODIF_POSSIBLE").SetAsBoolean(FReglages.DroitCorrection);
  if (DateValide(FInfoJnl.DateBloq)) f.FieldByName("JNL_DATE_BLOQ").SetAsDateTime(FInfoJnl.DateBloq);
  return suite;
}

int32_t TSaisieEcrGrille::IndiceLigneGenerateur(int32_t LeCode) const {
  // Every row not yet accepted has the code -1, so that value identifies no line and is not
  // searched for.
  const IGenererEcriture& g = *FGenererEcriture;
  for (int32_t i = 0; LeCode != -1 && i < g.GetNbLignes(); ++i)
    if (g.LLignes(i).LE_CODE == LeCode) return i;
  return -1;
}

bool TSaisieEcrGrille::InsererLigne() {
  TMemTable& f = *FFeuille;
  IGenererEcriture& g = *FGenererEcriture;
  if (!f.Active() || f.State() != dsBrowse) return false;
  // Inserting needs a row whose line the generator really holds. In the other cases, an empty
  // sheet or a row of another entry, a line is added at the end instead.
  const bool surEcriture = !f.IsEmpty() && FNumEcr != -1 && f.FieldByName("ECR_CODE").AsInteger() == FNumEcr &&
                           IndiceLigneGenerateur(f.FieldByName("LE_CODE").AsInteger()) >= 0;
  if (!surEcriture) {
    AjouterNouvelleLigne();
    return true;
  }
  if (!GrilleEditable()) return false;
  // Changing a stored entry: its lock, and its automatic lines taken off first (the current one stays).
  if (FNumEcr > 0) {
    if (!ReserverEcritureCourante()) return false;
    SupprimerLignesAutomatiques(false);
  }
  // Looked up only now, because taking off the automatic lines may have changed the generator's
  // list.
  const int32_t index = IndiceLigneGenerateur(f.FieldByName("LE_CODE").AsInteger());
  if (index < 0) return false;
  const TLigneEcriture ref = g.LLignes(index);
  const TEcriture e = g.GetEcriture();
  std::string piece = ref.LE_PIECE;
  if (!FInfoJnl.PieceMode() && !(FInfoJnl.Nature == 5 && FInfoJnl.Type == "B"))
    piece = FDerInfoJnl.Jnl == FJournal && !FDerInfoJnl.Piece.empty() ? IncrementerNumeroPiece(FDerInfoJnl.Piece)
                                                                        : ref.LE_PIECE;
  if (piece == PieceReequilibrage) piece.clear();
  const bool actifs = FEvenementsActifs;
  FEvenementsActifs = false;
  f.Insert();
  FEvenementsActifs = actifs;
  // These two fields tell AccepterLigne to place the line at this order instead of adding it at
  // the end. FinInsertion clears them, whether the row is posted or given up.
  FModeInsertion = true;
  FOrdreInsertion = ref.LE_ORDRE;
  RemplirEnTeteLigne(e);
  f.FieldByName("LE_CODE").SetAsInteger(-1);
  // The new row shares its order with the line it comes before until it is posted; ApresPoster
  // then moves the following rows down by one.
  f.FieldByName("LE_ORDRE").SetAsInteger(ref.LE_ORDRE);
  f.FieldByName("LE_JOUR").SetAsInteger(ref.LE_JOUR);
  f.FieldByName("LE_PIECE").SetAsString(piece);
  if (FInfoJnl.NumFacture) f.FieldByName("LE_FACTURE").SetAsString(ref.LE_FACTURE);
  f.FieldByName("LE_TAUX").SetAsFloat(ref.LE_TAUX);
  f.FieldByName("LE_DEB_ORG").SetAsCurrency(Currency());
  f.FieldByName("LE_CRE_ORG").SetAsCurrency(Currency());
  f.FieldByName("LE_REGL").SetAsString("R");
  // Put before the entry's first line, the new row opens the entry.
  if (ref.LE_ORDRE == 0) MajCleSepCreation(e.ECR_CODE, -1, true);
  // The date is written before the post, because the indexes by date place the row with it.
  f.FieldByName("TMP_DATE").SetAsDateTime(
      DateTriLigne(e.ECR_ANNEE, e.ECR_MOIS, ref.LE_JOUR, FInfoJnl.PieceMode() || FInfoJnl.RuptureParJour()));
  return true;
}

void TSaisieEcrGrille::RemplirEnTeteLigne(const TEcriture& e) {
  // Copies what belongs to the whole entry from the generator; the line's own fields are left to
  // the caller.
  TMemTable& f = *FFeuille;
  f.FieldByName("ECR_CODE").SetAsInteger(e.ECR_CODE);
  f.FieldByName("ECR_ANNEE").SetAsInteger(e.ECR_ANNEE);
  f.FieldByName("ECR_MOIS").SetAsInteger(e.ECR_MOIS);
  f.FieldByName("ECR_MON").SetAsString(std::string(1, e.ECR_MON));
  f.FieldByName("ECR_EXT").SetAsBoolean(e.ECR_EXT);
  f.FieldByName("ECR_REF").SetAsString(e.ECR_REF);
  f.FieldByName("ECR_GED").SetAsString(e.ECR_GED);
  f.FieldByName("JNL_CODE").SetAsString(e.JNL_CODE);
  f.FieldByName("JNL_NATURE").SetAsInteger(FInfoJnl.Nature);
  f.FieldByName("TMP_MODIF_POSSIBLE").SetAsBoolean(FReglages.DroitCorrection);
  if (DateValide(FInfoJnl.DateBloq)) f.FieldByName("JNL_DATE_BLOQ").SetAsDateTime(FInfoJnl.DateBloq);
}

void TSaisieEcrGrille::FinInsertion(bool Acceptee) {
  // Reached both after a post and after a cancel. The flag falls at once, so a second call changes
  // nothing.
  if (!FModeInsertion) return;
  FModeInsertion = false;
  const int32_t ordre = FOrdreInsertion;
  FOrdreInsertion = -1;
  // Abandoned before the entry's first line: that line opens the entry again.
  const IGenererEcriture& g = *FGenererEcriture;
  if (!Acceptee && ordre == 0 && g.GetNbLignes() > 0) MajCleSepCreation(FNumEcr, g.LLignes(0).LE_CODE, true);
}

int32_t TSaisieEcrGrille::IndexDerniereLigne() const {
  const IGenererEcriture& g = *FGenererEcriture;
  if (g.GetNbLignes() <= 0) return -1;
  // By date, the last line is the last in the list. In the other sorts it is the last one typed,
  // found by its code: codes 40, 43, 41 give the second line, and temporary codes -2, -3 give the
  // last one, since each temporary code met takes over. The result is -1 only for an entry without
  // lines.
  if (OrdreTri == otgDate) return g.GetNbLignes() - 1;
  int32_t meilleur = 0, index = -1;
  for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
    const int32_t le = g.LLignes(i).LE_CODE;
    if (le > meilleur || le < -1) {
      meilleur = le;
      index = i;
    }
  }
  return index < 0 ? g.GetNbLignes() - 1 : index;
}

bool TSaisieEcrGrille::LigneAutomatique(int32_t Index) const {
  // Two kinds of line write themselves: the conversion difference, and, in a treasury journal
  // whose counterpart rule begins with "G", the line on the journal's own account.
  const TLigneEcriture l = FGenererEcriture->LLignes(Index);
  return l.LE_CONV || (FInfoJnl.Nature == 3 && Trim(FInfoJnl.ContrAuto).rfind('G', 0) == 0 && !FInfoJnl.CF0.empty() &&
                       Trim(l.CPT_CODE) == FInfoJnl.CF0);
}

int TSaisieEcrGrille::SupprimerLignesAutomatiques(bool Toutes) {
  TMemTable& f = *FFeuille;
  IGenererEcriture& g = *FGenererEcriture;
  // Only the lines of the generator's entry, the one the current row belongs to.
  if (!f.Active() || f.IsEmpty() || f.State() != dsBrowse || !FColBloqueEcr.empty() || g.GetNbLignes() <= 0 ||
      f.FieldByName("ECR_CODE").AsInteger() != FNumEcr || g.GetEcriture().ECR_CODE != FNumEcr)
    return 0;
  // Kept by its code and not by its position, which the deletions below change.
  const int32_t courant = f.FieldByName("LE_CODE").AsInteger();
  // Counts from the end of the entry, three lines at most, and stops at the first one that is not
  // automatic. An automatic line followed by a typed one is therefore kept, as is the current line
  // unless Toutes is set.
  int nombre = 0;
  for (int32_t i = g.GetNbLignes() - 1; i >= 0 && nombre < 3; --i, ++nombre)
    if (!LigneAutomatique(i) || (!Toutes && g.LLignes(i).LE_CODE == courant)) break;
  if (nombre == 0) return 0;
  const bool actifs = FEvenementsActifs;
  FEvenementsActifs = false;
  const std::string index = f.IndexName();
  int supprimees = 0;
  try {
    // The index lets the line be found by entry and order. Each turn takes the generator's present
    // last line, which is a new one after each deletion.
    f.SetIndexName("EcrOrdreKey");
    for (; supprimees < nombre && g.GetNbLignes() > 0; ++supprimees) {
      const TLigneEcriture l = g.LLignes(g.GetNbLignes() - 1);
      if (!f.FindKey({Variant(static_cast<int64_t>(FNumEcr)), Variant(static_cast<int64_t>(l.LE_ORDRE))}) ||
          !SupprimerLigne(false))
        break;
    }
    // Returns to the row that was current; if it was itself removed, the first row of the sheet is
    // taken. The sort index comes back with it.
    f.SetIndexName("LeCodeKey");
    if (!f.FindKey({Variant(static_cast<int64_t>(courant))})) f.First();
    const TBookmark signet = f.GetBookmark();
    f.SetIndexName(index);
    f.GotoBookmark(signet);
  } catch (...) {
    FEvenementsActifs = actifs;
    throw;
  }
  FEvenementsActifs = actifs;
  return supprimees;
}

bool TSaisieEcrGrille::AjouterLigneFin() {
  TMemTable& f = *FFeuille;
  if (!f.Active()) return false;
  if (f.State() == dsEdit || f.State() == dsInsert) {
    // A row with something in it is posted and nothing more: the new line comes at the next call.
    // An empty one is dropped and replaced below.
    if (!LigneVide()) return PosterLigne();
    f.Cancel();
  }
  if (FNumEcr > 0 && GrilleEditable()) {
    // The lock comes first, as removing the automatic lines already changes the stored entry.
    if (!ReserverEcritureCourante()) return false;
    SupprimerLignesAutomatiques(true);
  }
  AjouterNouvelleLigne();
  return true;
}

bool TSaisieEcrGrille::ToucheBas() {
  TMemTable& f = *FFeuille;
  const IGenererEcriture& g = *FGenererEcriture;
  // False means the key was not used here. A line is added from the last line of an unbalanced
  // entry, or from a row not yet accepted; anywhere else the key keeps its ordinary effect of
  // moving down.
  if (!f.Active() || f.IsEmpty() || g.GetNbLignes() <= 0 || g.GetSolde() == Currency() || !GrilleEditable())
    return false;
  const int32_t le = f.FieldByName("LE_CODE").AsInteger();
  if (le != -1 && (f.FieldByName("ECR_CODE").AsInteger() != FNumEcr || le != g.LLignes(IndexDerniereLigne()).LE_CODE))
    return false;
  AjouterLigneFin();
  return true;
}

bool TSaisieEcrGrille::LigneVide() {
  TMemTable& f = *FFeuille;
  // Only a row not yet accepted can be empty. The day, piece or label do not count, since
  // RemplirNouvelleLigne fills them before anything is typed.
  return f.Active() && f.FieldByName("LE_CODE").AsInteger() == -1 && Trim(f.FieldByName("CPT_CODE").AsString()).empty() &&
         f.FieldByName("LE_DEB_ORG").AsCurrency() == Currency() && f.FieldByName("LE_CRE_ORG").AsCurrency() == Currency();
}

bool TSaisieEcrGrille::ReserverEcritureCourante() {
  FColBloqueEcr.clear();
  // An entry without a stored code exists in this session alone and needs no lock; one already
  // locked here is not locked twice.
  if (FNumEcr <= 0 || FEcrReservee == FNumEcr) return true;
  const std::string session = LireEcritureEnCours(FNumEcr, false);
  if (!session.empty() && session != CodeSessionDossier()) {
    // The name stays in FColBloqueEcr after the refusal, and it alone then makes AccepterLigne,
    // SupprimerLigne and SupprimerEcritures refuse the entry.
    FColBloqueEcr = session;
    FVue.AfficherEcritureEnCours(session);
    KelMessageDlg::Afficher(Format("L'écriture est déjà en cours de modification par %s", session.c_str()), mtWarning,
                            mbOKSeul);
    return false;
  }
  // One entry is locked at a time: the previous lock is given back before the next is taken.
  LibererEcritureCourante();
  ReserverEcriture(FNumEcr);
  FEcrReservee = FNumEcr;
  return true;
}

void TSaisieEcrGrille::LibererEcritureCourante() {
  if (FEcrReservee > 0) LibererEcriture(FEcrReservee);
  FEcrReservee = -1;
}

bool TSaisieEcrGrille::AccepterLigne() {
  TMemTable& f = *FFeuille;
  IGenererEcriture& g = *FGenererEcriture;
  // Runs before the row is written. A refusal takes one of two forms: "annuler" sets FAnnulee, and
  // PosterLigne then cancels the row, while "refuser" keeps the row in edit, with FColonneErreur
  // naming the cell to go back to. When the result is true, the generator already holds the line.
  FColonneErreur.clear();
  FAnnulee = false;
  FFaireMajEcrGed = false;
  if (!f.Active() || (f.State() != dsEdit && f.State() != dsInsert)) return false;
  auto annuler = [&] {
    FModeAjoutEcr = g.GetNbLignes() > 0 && FModeAjoutEcr;
    FAnnulee = true;
    return false;
  };
  auto refuser = [&](const std::string& Colonne, const std::string& Message) {
    // An empty message refuses without a word, for cases where moving to the cell is enough or
    // where the generator has already spoken.
    if (!Message.empty()) KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
    FColonneErreur = Colonne;
    return false;
  };
  // Filing the basket's document with the entry needs the viewer's classification.
  const bool accesClient = DataModuleBDDCommun().ModeAccesClient();
  if (!accesClient && FVue.PaniereAffichee() && FVue.LierDocumentPaniereCoche() && FVue.PlanClassementPaniere() == -1)
    return refuser("", "Pour permettre d'envoyer le document dans la GED, veuillez sélectionner un plan de classement !");
  if (!FColBloqueEcr.empty() || LigneVide()) return annuler();
  // An entry generated by a year-end assistant is changed only when confirmed, once per entry.
  const int32_t ecrGen = g.GetNbLignes() > 0 ? g.GetEcriture().ECR_CODE : -1;
  if (ecrGen != -1 && ecrGen != FEcrOri && g.GetEcriture().ECR_REF.rfind("DAZ", 0) == 0 &&
      KelMessageDlg::Afficher("Cette écriture a été générée par un outil de révision intégré, êtes-vous sûr ?",
                              mtConfirmation, mbYesNo) != mrYes) {
    FEcrOri = -1;
    return annuler();
  }
  FEcrOri = ecrGen;
  // A stored line that is reconciled, lettered, VAT-coded or validated in a payment run changes only when confirmed.
  const int32_t leStocke = f.FieldByName("LE_CODE").AsInteger();
  if (f.FieldByName("ECR_CODE").AsInteger() > 0 && leStocke > 0)
    for (int32_t i = 0; i < g.GetNbLignes(); ++i)
      if (g.LLignes(i).LE_CODE == leStocke) {
        if (!ConfirmerModifLigne(g.LLignes(i), nullptr)) return annuler();
        break;
      }
  if (Trim(f.FieldByName("JNL_CODE").AsString()).empty()) return refuser("JNL_CODE", "Code journal incorrect !");
  if (Trim(f.FieldByName("ECR_MON").AsString()).empty()) return refuser("ECR_MON", "Monnaie non renseignée !");
  // A line needs an amount on one side. The row goes back to the credit cell without a message.
  if (f.FieldByName("LE_DEB_ORG").AsCurrency() == Currency() && f.FieldByName("LE_CRE_ORG").AsCurrency() == Currency())
    return refuser("LE_CRE_ORG", "");
  const std::string tva = Trim(f.FieldByName("TVA_CODE").AsString());
  if (!tva.empty()) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE FROM TVA WHERE TVA_CODE = :Tva", false);
    q->ParamByName("Tva").SetAsString(tva);
    q->Open();
    if (q->Eof()) {
      f.FieldByName("TVA_CODE").SetAsString("");
      return refuser("TVA_CODE",
                     "ATTENTION !\r\nLe code de TVA que vous voulez saisir ne fait pas partie des codes de TVA "
                     "existants.\r\nMerci de saisir un nouveau code parmi la liste proposée.");
    }
  }
  const std::string compte = Trim(f.FieldByName("CPT_CODE").AsString());
  if (compte.empty()) return refuser("CPT_CODE", "Veuillez saisir un compte !");
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE = :Cpt", false);
    q->ParamByName("Cpt").SetAsString(compte);
    q->Open();
    if (q->Eof()) return refuser("CPT_CODE", "N° de compte incorrect !");
    // The title is taken from the chart each time, so the row shows the account really kept and
    // not what was typed beside it.
    f.FieldByName("CPT_LIB").SetAsString(q->FieldByName("CPT_LIB").AsString());
  }
  // A label left with its templates gets them filled as the line is accepted.
  AppliquerMasquesLibelle();
  // A payment mode that is not one is corrected where the row shows the column, made "R" where it does not.
  const std::string regl = Trim(f.FieldByName("LE_REGL").AsString());
  if (regl.empty() || !ModeReglementValide(regl[0])) {
    if (!regl.empty() && EstReglementActif(compte, FInfoJnl.Nature)) return refuser("LE_REGL", "");
    f.FieldByName("LE_REGL").SetAsString("R");
  }
  const int32_t annee = f.FieldByName("ECR_ANNEE").AsInteger(), mois = f.FieldByName("ECR_MOIS").AsInteger();
  int32_t jour = f.FieldByName("LE_JOUR").AsInteger();
  // The month and day are tested before DaysInAMonth and EncodeDate are given them.
  if (mois < 1 || mois > 12 || jour < 1) return refuser("LE_JOUR", "Date incorrecte !");
  // 31 February is the last day of February.
  if (jour > DaysInAMonth(annee, mois)) {
    jour = DaysInAMonth(annee, mois);
    f.FieldByName("LE_JOUR").SetAsInteger(jour);
  }
  // Tested on the line's own date, after its day was corrected: ControlerPeriode let the month in
  // if its last day was free.
  if (FReglages.BlocageEntreprise && DateValide(FReglages.DateBlocageEntreprise) &&
      FReglages.DateBlocageEntreprise >= EncodeDate(annee, mois, jour))
    return refuser("LE_JOUR",
                   "Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au " +
                       DateTimeToStr(FReglages.DateBlocageEntreprise));

  // The entry's header.
  const std::string jnl = Trim(f.FieldByName("JNL_CODE").AsString());
  const char mon = f.FieldByName("ECR_MON").AsString()[0];
  const bool ext = f.FieldByName("ECR_EXT").AsBoolean();
  const std::string ref = f.FieldByName("ECR_REF").AsString();
  TErreurEcriture code = eeOk;
  const TEcriture ancienneEcriture = g.GetNbLignes() > 0 ? g.GetEcriture() : TEcriture();
  // The entry is created in the generator with its first accepted line, not when the blank row
  // appears. It receives its code here, and FModeAjoutEcr marks it as new until it is stored.
  if (FNumEcr == -1) {
    RazCompteurHT();
    // An entry begun while the basket viewer is shown is keyed from the basket.
    code = g.InitEcriture(annee, static_cast<uint8_t>(mois), mon, jnl, ext, ref, f.FieldByName("ECR_GED").AsString(),
                          FVue.PaniereAffichee() ? TStatutEcriture::tsePaniere : TStatutEcriture::tseSaisie, 0, 0);
    if (code == eeOk) {
      FNumEcr = g.GetEcriture().ECR_CODE;
      FModeAjoutEcr = true;
      f.FieldByName("ECR_CODE").SetAsInteger(FNumEcr);
    }
  } else {
    const TEcriture e = g.GetEcriture();
    // The header is written again only when the row has changed something in it, which also starts
    // the counting of base accounts afresh.
    if (e.JNL_CODE != jnl || e.ECR_ANNEE != annee || e.ECR_MOIS != mois || e.ECR_EXT != ext ||
        e.ECR_GED != f.FieldByName("ECR_GED").AsString()) {
      RazCompteurHT();
      code = g.ModifierEcriture(annee, static_cast<uint8_t>(mois), jnl, ext, ref, f.FieldByName("ECR_GED").AsString(),
                                -1);
    }
  }
  // The line.
  if (code == eeOk) {
    const int32_t leCode = f.FieldByName("LE_CODE").AsInteger();
    int32_t index = -1;
    TLigneEcriture l;
    // An existing line starts from the generator's copy, so what the row does not carry, such as
    // due dates, lettering or analytic splits, goes through the change intact.
    for (int32_t i = 0; leCode != -1 && i < g.GetNbLignes(); ++i)
      if (g.LLignes(i).LE_CODE == leCode) {
        index = i;
        l = g.LLignes(i);
      }
    // What the after-post needs to know of the line before the change.
    FNouvelleLignePostee = index < 0;
    // Stays zero for a new line. OuvrirFenetresLigne compares it with the new date to decide
    // whether the due dates have to be shifted.
    FDateInitiale = 0;
    if (index >= 0) TryEncodeDate(ancienneEcriture.ECR_ANNEE, ancienneEcriture.ECR_MOIS, l.LE_JOUR, FDateInitiale);
    l.LE_JOUR = static_cast<uint8_t>(jour);
    l.LE_PIECE = f.FieldByName("LE_PIECE").AsString();
    l.LE_FACTURE = f.FieldByName("LE_FACTURE").AsString();
    l.LE_LIB = f.FieldByName("LE_LIB").AsString();
    l.LE_DEB_ORG = f.FieldByName("LE_DEB_ORG").AsCurrency();
    l.LE_CRE_ORG = f.FieldByName("LE_CRE_ORG").AsCurrency();
    l.LE_QTE = f.FieldByName("LE_QTE").AsCurrency();
    l.LE_QTE2 = f.FieldByName("LE_QTE2").AsCurrency();
    // An empty unit is written as one space; RecupererValeursLigne trims both sides when it
    // compares, so the space does not look like a change.
    l.UN_CODE = f.FieldByName("UN_CODE").AsString().empty() ? " " : f.FieldByName("UN_CODE").AsString();
    l.UN_CODE2 = f.FieldByName("UN_CODE2").AsString().empty() ? " " : f.FieldByName("UN_CODE2").AsString();
    l.CPT_CODE = compte;
    // The VAT date went with the old code. Zero is written instead of null, because the copy a few
    // lines below skips a null and the line would then keep its old date.
    if (index >= 0 && Trim(l.TVA_CODE) != tva && !CodeTVAF9) f.FieldByName("LE_DATE_TVA").SetAsDateTime(0);
    l.TVA_CODE = tva;
    l.LE_GED = f.FieldByName("LE_GED").AsString();
    l.LE_REGL = f.FieldByName("LE_REGL").AsString()[0];
    l.LE_NOTE = f.FieldByName("LE_NOTE").AsString();
    if (!f.FieldByName("LE_DATE_TVA").IsNull()) l.LE_DATE_TVA = f.FieldByName("LE_DATE_TVA").AsDateTime();
    // The euro has a rate of 1 whatever the row contained, in the row and in the line alike.
    if (mon == 'E') f.FieldByName("LE_TAUX").SetAsFloat(1.0);
    l.LE_TAUX = mon == 'E' ? 1.0 : f.FieldByName("LE_TAUX").AsFloat();
    int32_t place = -1;
    bool ajoutee = false;
    // The place is found by its order and not by a kept position, since the generator's list may
    // have changed after the row was inserted. If the order is no longer there, the line is added
    // at the end.
    for (int32_t i = 0; index < 0 && FModeInsertion && FOrdreInsertion >= 0 && i < g.GetNbLignes(); ++i)
      if (g.LLignes(i).LE_ORDRE == FOrdreInsertion) place = i;
    if (place >= 0) {
      // Key Insert: the line takes the place of the one it was inserted before, which moves down with the rest.
      RazCompteurHT();
      l.LE_ORDRE = FOrdreInsertion;
      code = g.InsererEnregLigne(place, l);
      if (code == eeOk) {
        index = place;
        FInsertionPostee = FOrdreInsertion;
      }
    } else if (index < 0) {
      // The first line has the order 0, which marks the opening of the entry; the others follow
      // the last one.
      l.LE_ORDRE = g.GetNbLignes() == 0 ? 0 : g.LLignes(g.GetNbLignes() - 1).LE_ORDRE + 1;
      code = g.AjouterEnregLigne(l, -1);
      if (code == eeOk) {
        index = g.GetNbLignes() - 1;
        // Only a line added at the end can file the basket's document further down; an inserted or
        // changed one cannot.
        ajoutee = true;
        CompterLigneAjoutee(compte);
      }
    } else {
      // A split that follows the account's automatic key is made again from the line's new amounts.
      if (l.ListeAnalytique && CompteAnalytique(compte) && !CleRepartitionAutoCompte(compte).empty())
        l.ListeAnalytique->Clear();
      // Read before the change, as the counter has to take one off the old account and add one to
      // the new.
      const std::string ancienCompte = Trim(g.LLignes(index).CPT_CODE);
      code = g.ModifierEnregLigne(index, l);
      if (code == eeOk) CompterLigneModifiee(index, ancienCompte, compte);
    }
    if (code == eeOk) {
      // The generator may have given a code or completed the label, piece or invoice, so the line
      // is read back and the row shows what is really kept.
      const TLigneEcriture stockee = g.LLignes(index);
      f.FieldByName("LE_CODE").SetAsInteger(stockee.LE_CODE);
      f.FieldByName("LE_ORDRE").SetAsInteger(stockee.LE_ORDRE);
      if (stockee.LE_LIB != l.LE_LIB) f.FieldByName("LE_LIB").SetAsString(stockee.LE_LIB);
      if (stockee.LE_PIECE != l.LE_PIECE) f.FieldByName("LE_PIECE").SetAsString(stockee.LE_PIECE);
      if (stockee.LE_FACTURE != l.LE_FACTURE) f.FieldByName("LE_FACTURE").SetAsString(stockee.LE_FACTURE);
      f.FieldByName("TMP_DATE").SetAsDateTime(
          DateTriLigne(annee, mois, jour, FInfoJnl.PieceMode() || FInfoJnl.RuptureParJour()));
    }
    // The line that balances the entry files the basket's document with it: in client access the document
    // selected, under the journal's classification; otherwise, on a piece journal, under the classification chosen
    // in the viewer. A document the store did not take leaves the entry without a link.
    std::string nomDocument;
    if (code == eeOk && ajoutee && g.GetNbLignes() > 0 && g.GetSolde() == Currency() && FVue.PaniereAffichee() &&
        FVue.LierDocumentPaniereCoche() &&
        (accesClient ? FVue.DocumentPaniere(nomDocument) >= 0 : FInfoJnl.Type.rfind("P", 0) == 0)) {
      try {
        const TDateTime date = EncodeDate(annee, mois, jour);
        // An invoice of the e-invoicing platform is known by the basket document before it is filed.
        std::string nomPaniere;
        const int64_t docPaniere = FVue.DocumentPaniere(nomPaniere);
        std::unique_ptr<TMajStatutPa> statutPA;
        TInfoDocPA infoPA;
        if (docPaniere >= 0) {
          statutPA = std::make_unique<TMajStatutPa>();
          infoPA = statutPA->RecupererInfosDocument(docPaniere);
        }
        const int32_t id = accesClient ? ArchiverDocumentPaniereAccesClient(date)
                                       : ArchiverDocumentPaniereLigne(date, FVue.PlanClassementPaniere(), false);
        const std::string lien = id > 0 ? Format("GED;%d", id) : std::string();
        f.FieldByName("ECR_GED").SetAsString(lien);
        code = g.ModifierEcriture(annee, static_cast<uint8_t>(mois), jnl, ext, ref, lien, -1);
        // ApresPoster copies the link to the entry's other rows when this is set; here only the
        // row being posted is at hand.
        FFaireMajEcrGed = code == eeOk;
        // The platform invoice's status row follows the entry, so that its payment is reported later.
        if (code == eeOk && statutPA &&
            statutPA->TraiterStatutFacture(infoPA, id > 0 ? id : 0, std::max(g.GetEcriture().ECR_CODE, 0))) {
          TLigneStatutPA statut;
          statut.SP_DAA_ID = id > 0 ? id : 0;
          statut.SP_DOC_PIC = infoPA.IdPic;
          statut.SP_DATE = infoPA.DateDispo;
          statut.SP_STATUT = infoPA.StatutPic;
          g.AjouterStatutPA(statut);
        }
      } catch (const EGestion& e) {
        return refuser("LE_JOUR", e.what());
      }
    }
  }
  if (code != eeOk) {
    // The generator's handler has shown its message.
    const int c = static_cast<int>(code);
    if (c >= 4 && c <= 7) {
      // The amount is on the wrong side for the journal's kind of account: the row offers it on the other side.
      const Currency deb = f.FieldByName("LE_DEB_ORG").AsCurrency(), cre = f.FieldByName("LE_CRE_ORG").AsCurrency();
      // The handlers are silenced for the exchange: otherwise writing one side would clear the
      // other before it had been copied.
      const bool actifs = FEvenementsActifs;
      FEvenementsActifs = false;
      f.FieldByName("LE_DEB_ORG").SetAsCurrency(cre);
      f.FieldByName("LE_CRE_ORG").SetAsCurrency(deb);
      FEvenementsActifs = actifs;
      // The cell named is the one that now holds the amount: a credit of 50 has just become a
      // debit, so the row goes back to LE_DEB_ORG.
      return refuser(cre != Currency() ? "LE_DEB_ORG" : "LE_CRE_ORG", "");
    }
    // Picks the cell the refusal concerns: the account for these codes, the day for the others.
    return refuser(c == 2 || c == 3 || c == 17 || c == 18 ? "CPT_CODE" : "LE_JOUR", "");
  }
  return true;
}

void TSaisieEcrGrille::RetenirDerInfoJnl(const std::string& Piece) {
  FDerInfoJnl.Jnl = FJournal;
  // An empty number, or the one of a balancing line, leaves the last real piece in place for the
  // next proposal.
  if (!Piece.empty() && Piece != PieceReequilibrage) FDerInfoJnl.Piece = Piece;
  // Later than the journal's last period and than the one this session already keeps: never moved back.
  const int32_t dernier = std::max(FInfoJnl.DerAnnee * 100 + FInfoJnl.DerMois,
                                   FDerInfoJnl.Mois != 0 ? FDerInfoJnl.Annee * 100 + FDerInfoJnl.Mois : 0);
  // Year and month are compared as one number, 202403 for March 2024. If the journal is at 202312
  // and the session at 202402, keying in 202401 changes nothing, and 202403 moves the period on.
  if (FAnnee * 100 + FMois > dernier) {
    FDerInfoJnl.Annee = FAnnee;
    FDerInfoJnl.Mois = FMois;
  }
}

bool TSaisieEcrGrille::PosterLigne() {
  TMemTable& f = *FFeuille;
  if (f.State() != dsEdit && f.State() != dsInsert) return false;
  // Post runs AccepterLigne and then ApresPoster, so true means that the line was accepted and
  // followed up. EAbort is the refusal; any other exception goes through to the caller.
  try {
    f.Post();
  } catch (const EAbort&) {
    if (FAnnulee) AnnulerLigne();
    return false;
  }
  return true;
}

void TSaisieEcrGrille::SetEvenementsActifs(bool Actifs) { FEvenementsActifs = Actifs; }

void TSaisieEcrGrille::ApresPoster() {
  TMemTable& f = *FFeuille;
  IGenererEcriture& g = *FGenererEcriture;
  // Singles out the row just posted in the walks below, which change the entry's other rows and
  // leave this one as typed.
  const int32_t tmp = f.FieldByName("TMP_CODE").AsInteger();
  MajCleSepCreation(f.FieldByName("ECR_CODE").AsInteger(), f.FieldByName("LE_CODE").AsInteger(), false);
  if (FInsertionPostee >= 0) {
    // The rows of the lines that moved down follow the generator's orders.
    const int32_t ordre = FInsertionPostee;
    FInsertionPostee = -1;
    // The generator moved its own lines down when the new one was inserted; these are the matching
    // rows. An insertion at order 1 turns the old 1 and 2 into 2 and 3.
    ModifierLignes(
        FNumEcr,
        [&](TMemTable& t) { return t.FieldByName("TMP_CODE").AsInteger() != tmp && t.FieldByName("LE_ORDRE").AsInteger() >= ordre; },
        [](TMemTable& t) { t.FieldByName("LE_ORDRE").SetAsInteger(t.FieldByName("LE_ORDRE").AsInteger() + 1); });
    if (ordre == 0) MajCleSepCreation(FNumEcr, f.FieldByName("LE_CODE").AsInteger(), true);
  }
  FinInsertion(true);
  // Piece mode and slips broken by day: the day (and in piece mode the piece, invoice, rate) of every line.
  if (FInfoJnl.PieceMode() || FInfoJnl.RuptureParJour()) {
    const int32_t jour = f.FieldByName("LE_JOUR").AsInteger();
    const std::string piece = f.FieldByName("LE_PIECE").AsString();
    const std::string facture = f.FieldByName("LE_FACTURE").AsString();
    const std::string libelle = f.FieldByName("LE_LIB").AsString();
    const double taux = f.FieldByName("LE_TAUX").AsFloat();
    // When the journal duplicates the third party's title, a label changed on one line of a piece
    // goes to all its lines.
    const bool libelles = FInfoJnl.PieceMode() && ModeDuplicationLibelle(Trim(f.FieldByName("CPT_CODE").AsString())) == 'T';
    for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
      TLigneEcriture l = g.LLignes(i);
      bool change = false;
      if (l.LE_JOUR != jour) l.LE_JOUR = static_cast<uint8_t>(jour), change = true;
      if (FInfoJnl.PieceMode()) {
        // The mark of a balancing line must not replace the piece number of the real lines.
        if (piece != PieceReequilibrage && l.LE_PIECE != piece) l.LE_PIECE = piece, change = true;
        if (l.LE_FACTURE != facture) l.LE_FACTURE = facture, change = true;
        // A conversion line keeps its own rate, since it has no typed amount to convert.
        if (!l.LE_CONV && l.LE_TAUX != taux) l.LE_TAUX = taux, change = true;
        if (libelles && l.LE_LIB != libelle) l.LE_LIB = libelle, change = true;
      }
      // Lines that already agree are not written again.
      if (change) g.ModifierEnregLigne(i, l);
    }
    // The entry's other rows in step.
    ModifierLignes(
        FNumEcr, [&](TMemTable& t) { return t.FieldByName("TMP_CODE").AsInteger() != tmp; },
        [&](TMemTable& t) {
          t.FieldByName("LE_JOUR").SetAsInteger(jour);
          if (FInfoJnl.PieceMode() && piece != PieceReequilibrage) t.FieldByName("LE_PIECE").SetAsString(piece);
          if (FInfoJnl.PieceMode()) t.FieldByName("LE_FACTURE").SetAsString(facture);
          if (FInfoJnl.PieceMode() && !t.FieldByName("LE_CONV").AsBoolean()) t.FieldByName("LE_TAUX").SetAsFloat(taux);
          if (libelles) t.FieldByName("LE_LIB").SetAsString(libelle);
          // The sort date is recomputed with the day, or the rows would stay at their old place in
          // the indexes by date.
          t.FieldByName("TMP_DATE").SetAsDateTime(DateTriLigne(t.FieldByName("ECR_ANNEE").AsInteger(),
                                                               t.FieldByName("ECR_MOIS").AsInteger(), jour, true));
        });
  }
  // A journal, month or year the row gave the entry: its other rows follow, a day at the end of the old month or past
  // the new one's end going to the new month's last day, in the rows and in the generator's lines.
  if (g.GetNbLignes() > 0 && FNumEcr != -1) {
    const TEcriture e = g.GetEcriture();
    std::vector<std::pair<int32_t, int32_t>> jours;
    ModifierLignes(
        FNumEcr,
        [&](TMemTable& t) {
          // Picks the rows that still differ from the generator's header, so an entry whose header
          // did not change is left alone here.
          return t.FieldByName("TMP_CODE").AsInteger() != tmp &&
                 (Trim(t.FieldByName("JNL_CODE").AsString()) != Trim(e.JNL_CODE) ||
                  t.FieldByName("ECR_MOIS").AsInteger() != e.ECR_MOIS || t.FieldByName("ECR_ANNEE").AsInteger() != e.ECR_ANNEE);
        },
        [&](TMemTable& t) {
          const int32_t ancienA = t.FieldByName("ECR_ANNEE").AsInteger(), ancienM = t.FieldByName("ECR_MOIS").AsInteger();
          int32_t jour = t.FieldByName("LE_JOUR").AsInteger();
          if ((ancienA != e.ECR_ANNEE || ancienM != e.ECR_MOIS) && e.ECR_MOIS >= 1 && e.ECR_MOIS <= 12) {
            const int32_t fin = DaysInAMonth(e.ECR_ANNEE, e.ECR_MOIS);
            // A month's end stays a month's end: 30/04 moved to May becomes 31/05. A day the new
            // month lacks is brought back: 30/01 moved to February 2024 becomes 29/02. The 15th
            // stays the 15th.
            const bool finAncien = ancienM >= 1 && ancienM <= 12 && jour == DaysInAMonth(ancienA, ancienM);
            if (finAncien || jour > fin) {
              jour = fin;
              t.FieldByName("LE_JOUR").SetAsInteger(jour);
              // Noted during the walk and applied to the generator after it, by line code.
              jours.emplace_back(t.FieldByName("LE_CODE").AsInteger(), jour);
            }
          }
          t.FieldByName("JNL_CODE").SetAsString(e.JNL_CODE);
          t.FieldByName("ECR_MOIS").SetAsInteger(e.ECR_MOIS);
          t.FieldByName("ECR_ANNEE").SetAsInteger(e.ECR_ANNEE);
          t.FieldByName("TMP_DATE").SetAsDateTime(
              DateTriLigne(e.ECR_ANNEE, e.ECR_MOIS, jour, FInfoJnl.PieceMode() || FInfoJnl.RuptureParJour()));
        });
    for (const auto& [leCode, jour] : jours) {
      const int32_t i = IndiceLigneGenerateur(leCode);
      if (i < 0) continue;
      TLigneEcriture l = g.LLignes(i);
      l.LE_JOUR = static_cast<uint8_t>(jour);
      g.ModifierEnregLigne(i, l);
    }
  }
  // The document just filed from the basket is the whole entry's.
  if (FFaireMajEcrGed && FInfoJnl.PieceMode()) {
    const std::string lien = g.GetEcriture().ECR_GED;
    ModifierLignes(
        FNumEcr, [&](TMemTable& t) { return t.FieldByName("ECR_GED").AsString() != lien; },
        [&](TMemTable& t) { t.FieldByName("ECR_GED").SetAsString(lien); });
  }
  FFaireMajEcrGed = false;
  // These two proposals can add or change lines, so they come before the totals and the test of
  // balance further down.
  ProposerRecalculTVA();
  ProposerVMPApresLigne();
  // StockerEcriture hands these accounts to the view once the entry is stored.
  ListeCptModif.insert(Trim(f.FieldByName("CPT_CODE").AsString()));
  if (FModeAjoutEcr) {
    std::string piece = FInfoJnl.PieceMode() ? f.FieldByName("LE_PIECE").AsString() : std::string();
    if (piece.empty() || piece == PieceReequilibrage) {
      piece.clear();
      // Without a usable number on the posted row, or in a slip, where each line has its own, the
      // highest number of the entry in text order is kept, balancing lines left out.
      for (int32_t i = 0; i < g.GetNbLignes(); ++i)
        if (g.LLignes(i).LE_PIECE != PieceReequilibrage && g.LLignes(i).LE_PIECE > piece) piece = g.LLignes(i).LE_PIECE;
    }
    RetenirDerInfoJnl(piece);
  }
  CalculerTotauxEcriture(false);
  // Due dates, quantities and analytic splits are asked for before the entry is stored, so that
  // they are stored with it. The row then takes over what these windows changed in the generator's
  // line.
  OuvrirFenetresLigne(IndiceLigneGenerateur(f.FieldByName("LE_CODE").AsInteger()));
  RecupererValeursLigne();
  const bool equilibree = g.GetNbLignes() > 0 && g.GetSolde() == Currency();
  if (equilibree) StockerEcriture();
  // Balanced, unless a standard entry still has lines to give: the duplicate-piece marks are over.
  if (equilibree && (FEcrType.empty() || ToucheF10 || FLigneEcrTypeSuivante >= FLignesEcrType.size()))
    EffacerMarquesDoublon();
  // The line just posted is the entry's current one: an unbalanced entry left is come back to on it.
  if (f.Active() && !f.IsEmpty()) FLeOrdre = f.FieldByName("LE_ORDRE").AsInteger();
}

void TSaisieEcrGrille::RecupererValeursLigne() {
  TMemTable& f = *FFeuille;
  // Copies from the generator to the row what the windows may have changed. The row has to be at
  // rest, and its line known to the generator.
  if (!f.Active() || f.IsEmpty() || f.State() != dsBrowse) return;
  const int32_t index = IndiceLigneGenerateur(f.FieldByName("LE_CODE").AsInteger());
  if (index < 0) return;
  const TLigneEcriture l = FGenererEcriture->LLignes(index);
  TDateTime echeance = 0;
  if (l.ListeEcheances && l.ListeEcheances->GetCount() > 0) echeance = l.ListeEcheances->LEcheances(0).ECH_DATE;
  const std::string regl(1, l.LE_REGL == '\0' ? 'R' : l.LE_REGL);
  const auto texte = [&](const char* Champ) { return Trim(f.FieldByName(Champ).AsString()); };
  const TField& ech = f.FieldByName("ECH_DATE");
  // The row is edited only for a real difference, since this runs after each posted line and an
  // edit costs a write and a redraw.
  const bool change = (ech.IsNull() ? TDateTime(0) : ech.AsDateTime()) != echeance || texte("LE_REGL") != regl ||
                      f.FieldByName("LE_QTE").AsCurrency() != l.LE_QTE || texte("UN_CODE") != Trim(l.UN_CODE) ||
                      f.FieldByName("LE_QTE2").AsCurrency() != l.LE_QTE2 || texte("UN_CODE2") != Trim(l.UN_CODE2) ||
                      texte("LE_LET") != Trim(l.LE_LET) || f.FieldByName("LE_LETP1").AsBoolean() != l.LE_LETP1 ||
                      f.FieldByName("LE_LET_PARTIEL").AsBoolean() != l.LE_LET_PARTIEL;
  if (!change) return;
  f.Edit();
  // No due date gives a null and not a zero date, which the grid would show as a day.
  if (echeance == 0) f.FieldByName("ECH_DATE").Clear();
  else f.FieldByName("ECH_DATE").SetAsDateTime(echeance);
  f.FieldByName("LE_REGL").SetAsString(regl);
  f.FieldByName("LE_QTE").SetAsCurrency(l.LE_QTE);
  f.FieldByName("UN_CODE").SetAsString(Trim(l.UN_CODE));
  f.FieldByName("LE_QTE2").SetAsCurrency(l.LE_QTE2);
  f.FieldByName("UN_CODE2").SetAsString(Trim(l.UN_CODE2));
  f.FieldByName("LE_LET").SetAsString(l.LE_LET);
  f.FieldByName("LE_LETP1").SetAsBoolean(l.LE_LETP1);
  f.FieldByName("LE_LET_PARTIEL").SetAsBoolean(l.LE_LET_PARTIEL);
  f.Post();
}

char TSaisieEcrGrille::ModeDuplicationLibelle(const std::string& Compte) {
  TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
  // "N" is the answer for an unknown journal or an unreadable setting, so labels are not replaced
  // by default. "O" is settled by the account, as in LibelleProposeLigne.
  char mode = 'N';
  try {
    if (journal.FindKey({Variant(FJournal)})) mode = AutoDupLibJournal(journal);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
    return 'N';
  }
  if (mode == 'O') return EstCompteTiers(Compte) ? 'T' : 'N';
  return mode;
}

void TSaisieEcrGrille::OuvrirFenetresLigne(int32_t Index) {
  IGenererEcriture& g = *FGenererEcriture;
  TMemTable& f = *FFeuille;
  // Opens, for the line just posted, whichever windows its account and journal call for. An index
  // outside the list does nothing, for example when the line has disappeared meanwhile.
  if (Index < 0 || Index >= g.GetNbLignes()) return;
  const std::string compte = Trim(g.LLignes(Index).CPT_CODE);
  TDateTime date = 0;
  TryEncodeDate(f.FieldByName("ECR_ANNEE").AsInteger(), f.FieldByName("ECR_MOIS").AsInteger(),
                f.FieldByName("LE_JOUR").AsInteger(), date);
  // Due dates: shifted after a stored piece changed its date, else asked for a customer or supplier line.
  if (JournalAvecEcheances(FJournal)) {
    // Due dates are shifted for an existing line of an entry already stored whose date has really
    // changed. All other third-party lines go through the window instead.
    if (FInfoJnl.PieceMode() && !FModeAjoutEcr && !FNouvelleLignePostee && FDateInitiale != 0 && date != 0 &&
        FDateInitiale != date)
      DecalerEcheances(FDateInitiale, date);
    else if (EstCompteTiers(compte))
      SaisirEcheances(Index, g, true, 0);
  }
  TKELTable& journal = *DataModuleBDDCompta().TableJOURNAL();
  if (journal.FindKey({Variant(FJournal)}) && GestionQuantiteJournal(journal) && CompteAvecQuantite(compte))
    SaisirQuantites(Index, g);
  // An account with an automatic key gets its split without a question, so the window opens for
  // the other analytic accounts only.
  if (CompteAnalytique(compte) && CleRepartitionAutoCompte(compte).empty()) SaisirAnalytique(g, Index, false);
  if (UtilsSaisie::GestionChampsLibre(FJournal, compte, -1)) SaisirChampsLibres(g, Index);
  ProposerPeriodiqueApresLigne(Index);
  // A settlement on an account taxed on receipts: its VAT split.
  const std::string monnaie = Trim(f.FieldByName("ECR_MON").AsString());
  UtilsSaisie::RepartirTVAReglementLigne(g, Index, monnaie.empty() ? FMonnaie : monnaie[0], FInfoJnl.Nature,
                                         f.FieldByName("ECR_ANNEE").AsInteger(), f.FieldByName("ECR_MOIS").AsInteger(),
                                         FRazTmpTVAEncais);
  // The flag serves for one line: once used, it goes back to its ordinary value.
  FRazTmpTVAEncais = true;
  // A debit on a class 2 account typed in a treasury slip: the fixed asset may be recorded.
  if (FReglages.DroitImmobilisation && FNouvelleLignePostee && !FInfoJnl.PieceMode() && FInfoJnl.Nature == 3 &&
      g.LLignes(Index).LE_DEB_ORG > Currency())
    ProposerSaisieImmobilisation(Index, g, this);
}

void TSaisieEcrGrille::DecalerEcheances(TDateTime DateInitiale, TDateTime NouvelleDate) {
  IGenererEcriture& g = *FGenererEcriture;
  std::vector<int32_t> lignes;
  for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
    const auto& ech = g.LLignes(i).ListeEcheances;
    // A line is concerned as soon as one of its due dates falls before the new date of the entry;
    // lines that are still in order are left alone.
    for (int32_t k = 0; ech && k < ech->GetCount(); ++k)
      if (std::floor(ech->LEcheances(k).ECH_DATE) < std::floor(NouvelleDate)) {
        lignes.push_back(i);
        break;
      }
  }
  if (lignes.empty() ||
      KelMessageDlg::Afficher("Suite à la modification de la date d'écriture certaines dates de l'échéancier sont "
                              "maintenant situées avant la date de l'écriture. \r\nVoulez-vous décaler "
                              "automatiquement l'échéancier ?",
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  int a1 = 0, m1 = 0, j1 = 0, a2 = 0, m2 = 0, j2 = 0;
  DecodeDate(DateInitiale, a1, m1, j1);
  DecodeDate(NouvelleDate, a2, m2, j2);
  // Counts whole months and ignores the days: from 20/12/2023 to 05/02/2024 it gives 12 - 10 = 2.
  const int mois = (a2 - a1) * 12 + (m2 - m1);
  for (int32_t i : lignes) {
    const TLigneEcriture l = g.LLignes(i);
    for (int32_t k = 0; k < l.ListeEcheances->GetCount(); ++k) {
      TEcheance e = l.ListeEcheances->LEcheances(k);
      int a = 0, m = 0, j = 0;
      DecodeDate(e.ECH_DATE, a, m, j);
      // A due date at the end of a month stays there: 28/02/2023 shifted by one month first gives
      // 28/03, then 31/03.
      const bool finDeMois = j == DaysInAMonth(a, m);
      TDateTime d = IncMonth(std::floor(e.ECH_DATE), mois);
      if (finDeMois) {
        DecodeDate(d, a, m, j);
        d = EncodeDate(a, m, DaysInAMonth(a, m));
      }
      // Counting in months can still leave a date before the entry, since the days were ignored;
      // it is then set to the day of the entry.
      if (d < std::floor(NouvelleDate)) d = std::floor(NouvelleDate);
      e.ECH_DATE = d;
      l.ListeEcheances->Modifier(k, e);
    }
    // The row of the line shows its first due date.
    const int32_t le = l.LE_CODE;
    const TDateTime premiere = l.ListeEcheances->LEcheances(0).ECH_DATE;
    ModifierLignes(FNumEcr, [le](TMemTable& t) { return t.FieldByName("LE_CODE").AsInteger() == le; },
                   [premiere](TMemTable& t) { t.FieldByName("ECH_DATE").SetAsDateTime(premiere); });
  }
}

void TSaisieEcrGrille::ProposerRecalculTVA() {
  IGenererEcriture& g = *FGenererEcriture;
  TMemTable& f = *FFeuille;
  const std::string compte = Trim(f.FieldByName("CPT_CODE").AsString());
  // Offered for a stored entry of exactly three lines that the change has unbalanced, when the
  // changed line is the third party's or the base line.
  if (FModeAjoutEcr || g.GetSolde() == Currency() || g.GetNbLignes() != 3 ||
      !(EstCompteTiers(compte) || EstCompteImmoChargeProduit(compte)))
    return;
  int32_t ht = -1, tva = -1;
  bool tiers = false;
  for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
    const std::string c = Trim(g.LLignes(i).CPT_CODE);
    if (EstCompteImmoChargeProduit(c)) ht = i;
    if (EstCompteTVA(c)) tva = i;
    tiers = tiers || EstCompteTiers(c);
  }
  // The VAT line has to follow the base line directly, and the base line needs a VAT code, or
  // there would be no telling which amount comes from which.
  if (ht < 0 || tva != ht + 1 || !tiers || Trim(g.LLignes(ht).TVA_CODE).empty()) return;
  if (KelMessageDlg::Afficher("Voulez-vous recalculer automatiquement le montant de la TVA ? ", mtWarning, mbYesNo) !=
      mrYes)
    return;
  TLigneEcriture ligneHT = g.LLignes(ht), ligneTVA = g.LLignes(tva);
  const TEcriture e = g.GetEcriture();
  TDateTime date = ligneHT.LE_DATE_TVA;
  // The rate is looked up on the VAT date of the base line, or on the line's own date when it has
  // none.
  if (date == 0) TryEncodeDate(e.ECR_ANNEE, e.ECR_MOIS, ligneHT.LE_JOUR, date);
  Currency taux;
  LireTauxTVA(ligneHT.TVA_CODE, taux, date);
  const double t = taux.EnDouble();
  const int32_t poste = f.FieldByName("LE_CODE").AsInteger();
  Currency montantTVA;
  const bool surHT = ligneHT.LE_CODE == poste;
  // When the third party's amount changed, both others are found again from it: a debit of 120.00
  // at 20 gives 100.00 of base in credit and 120.00 - 100.00 = 20.00 of VAT. Taking the VAT as the
  // difference makes the three lines balance to the cent.
  if (!surHT) {
    const Currency solde = f.FieldByName("LE_DEB_ORG").AsCurrency() - f.FieldByName("LE_CRE_ORG").AsCurrency();
    const Currency montantHT = KELFormater::ArrondiMonnetaire(solde.EnDouble() / (1 + t / 100));
    ligneHT.LE_DEB_ORG = ligneHT.LE_CRE_ORG = Currency();
    if (montantHT > Currency())
      ligneHT.LE_CRE_ORG = montantHT;
    else
      ligneHT.LE_DEB_ORG = Currency() - montantHT;
    montantTVA = solde - montantHT;
  } else {
    // When the base changed, the VAT alone follows: a credit of 100.00 at 20 gives -20 x (0 - 100)
    // / 100 = 20.00, positive and therefore in credit, like the base.
    montantTVA = KELFormater::ArrondiMonnetaire(-t * (ligneHT.LE_DEB_ORG - ligneHT.LE_CRE_ORG).EnDouble() / 100);
  }
  // A VAT that comes to zero leaves the existing VAT line as it is.
  if (montantTVA != Currency()) {
    ligneTVA.LE_DEB_ORG = ligneTVA.LE_CRE_ORG = Currency();
    if (montantTVA > Currency())
      ligneTVA.LE_CRE_ORG = montantTVA;
    else
      ligneTVA.LE_DEB_ORG = Currency() - montantTVA;
  }
  // The base line is written only when it was recalculated; when it is the one just posted, the
  // generator has it already.
  if (!surHT) g.ModifierEnregLigne(ht, ligneHT);
  g.ModifierEnregLigne(tva, ligneTVA);
  // Their rows in the sheet.
  auto ligneDe = [&](TMemTable& t) -> const TLigneEcriture* {
    // Names the line whose amounts a row has to take, or none. The same test picks the rows and
    // fills them, so the two cannot disagree.
    const int32_t le = t.FieldByName("LE_CODE").AsInteger();
    return le == ligneTVA.LE_CODE ? &ligneTVA : (!surHT && le == ligneHT.LE_CODE ? &ligneHT : nullptr);
  };
  ModifierLignes(FNumEcr, [&](TMemTable& t) { return ligneDe(t) != nullptr; },
                 [&](TMemTable& t) {
                   t.FieldByName("LE_DEB_ORG").SetAsCurrency(ligneDe(t)->LE_DEB_ORG);
                   t.FieldByName("LE_CRE_ORG").SetAsCurrency(ligneDe(t)->LE_CRE_ORG);
                 });
}

// ---- Alternative excluding-VAT accounts ------------------------------------------------------------------------

bool TSaisieEcrGrille::CompteurHTSuivi() const {
  // Alternative base accounts are counted for pieces of purchase and sales journals with VAT;
  // elsewhere the counter stays idle.
  return GestionMultiHTActive() && FInfoJnl.PieceMode() && FInfoJnl.JournalAchatVente() && FInfoJnl.GestionTVA;
}

void TSaisieEcrGrille::RazCompteurHT() {
  if (GestionMultiHTActive()) FCompteurHT->Raz();
}

void TSaisieEcrGrille::ChargerCompteurHT(const std::string& Tiers) {
  // Another third party: what was counted for the previous one is kept, this one's counters taken. The same one
  // goes on counting in memory: nothing is written before the entry is stored.
  if (FCompteurHT->Actif() && FCompteurHT->CptCode() == Tiers) return;
  if (FCompteurHT->Actif()) FCompteurHT->Enregistrer();
  FCompteurHT->Charger(Tiers);
}

void TSaisieEcrGrille::CompterLigneAjoutee(const std::string& Compte) {
  // A line added to an entry already stored is not counted here.
  if (!FModeAjoutEcr || !CompteurHTSuivi()) return;
  if (EstCompteTiers(Compte)) {
    ChargerCompteurHT(Compte);
  } else if (EstCompteHT(Compte) && FCompteurHT->Actif()) {
    FCompteurHT->Incrementer(Compte);
  }
}

void TSaisieEcrGrille::CompterLigneModifiee(int32_t Index, const std::string& Ancien, const std::string& Nouveau) {
  if (!CompteurHTSuivi() || (!EstCompteHT(Nouveau) && !EstCompteHT(Ancien))) return;
  const IGenererEcriture& g = *FGenererEcriture;
  // The counters of the nearest third party at or above the changed line.
  std::string tiers;
  // Goes up from the changed line, as a piece may hold several third parties; the base line
  // belongs to the nearest one above it.
  for (int32_t i = std::min(Index, g.GetNbLignes() - 1); i >= 0 && tiers.empty(); --i)
    if (EstCompteTiers(Trim(g.LLignes(i).CPT_CODE))) tiers = Trim(g.LLignes(i).CPT_CODE);
  if (!tiers.empty()) ChargerCompteurHT(tiers);
  if (!FCompteurHT->Actif()) return;
  // The new account is counted before the old one is taken off, so a line whose account did not
  // change comes out even.
  if (EstCompteHT(Nouveau)) FCompteurHT->Incrementer(Nouveau);
  if (EstCompteHT(Ancien)) FCompteurHT->Decrementer(Ancien);
}

bool TSaisieEcrGrille::CompteHTSuivant() {
  TMemTable& f = *FFeuille;
  if (!GestionMultiHTActive() || !FCompteurHT->Actif() || FGenererEcriture->GetNbLignes() == 0 || !f.Active() ||
      f.State() != dsInsert)
    return false;
  // The accounts are offered in a circle: past the last one, the next call starts again from the
  // first.
  if (FCompteurHT->Eof()) FCompteurHT->First();
  const std::string compte = FCompteurHT->AchCptCode();
  if (compte.empty()) return false;
  f.FieldByName("CPT_CODE").SetAsString(compte);
  FCompteurHT->AllerAuSuivant();
  if (FCompteurHT->Eof()) FCompteurHT->First();
  return true;
}

void TSaisieEcrGrille::StockerEcriture() {
  IGenererEcriture& g = *FGenererEcriture;
  // Kept because storing can give the entry another code, while the rows of the sheet still have
  // this one.
  const int32_t ancien = g.GetEcriture().ECR_CODE;
  ProposerORIAvantStockage();
  TErreurEcriture code = g.Valider(true);
  // A refusal leaves the entry in the generator and the rows as they are, still under their old
  // code and still marked as new.
  if (code != eeOk) return;
  // The ledger windows of the accounts touched follow the stored entry.
  const std::vector<std::string> touches(ListeCptModif.begin(), ListeCptModif.end());
  // The list is copied and emptied before the view is told, so accounts touched from then on count
  // for the next entry.
  ListeCptModif.clear();
  FVue.EcritureStockee(touches);
  // The entry is balanced and stored: its offers are over.
  struct TApresStockage {
    // The destructor brings the offers up to date whichever of the two ways below ends the
    // storing.
    TSaisieEcrGrille& G;
    ~TApresStockage() {
      if (!G.BoutonORIVisible) return;
      G.ActiverOffresORI();
      G.RafraichirORI(false);
    }
  } apres{*this};
  // Remembered here, because FModeAjoutEcr is cleared before the last use.
  const bool nouvelle = FModeAjoutEcr;
  // What was counted of the third party's alternative accounts is kept with the entry.
  if (GestionMultiHTActive() && FCompteurHT->Actif()) {
    FCompteurHT->Enregistrer();
    FCompteurHT->Raz();
  }
  // The conversion difference the generator wrote comes into the sheet as a locked row of the entry.
  const TLigneEcartConv ecart = g.GetLigneEcartConv();
  // A line code of 0 means that the generator wrote no conversion difference. Otherwise its row is
  // added to the sheet by hand, as it did not come from typing.
  if (ecart.LE_CODE != 0) {
    TMemTable& f = *FFeuille;
    const TEcriture e = g.GetEcriture();
    f.Append();
    RemplirEnTeteLigne(e);
    f.FieldByName("LE_CODE").SetAsInteger(ecart.LE_CODE);
    f.FieldByName("LE_ORDRE").SetAsInteger(ecart.LE_ORDRE);
    f.FieldByName("LE_JOUR").SetAsInteger(ecart.LE_JOUR);
    f.FieldByName("CPT_CODE").SetAsString(ecart.CPT_CODE);
    f.FieldByName("LE_LIB").SetAsString(ecart.LE_LIB);
    f.FieldByName("LE_DEB_PIV").SetAsCurrency(ecart.LE_DEB_PIV);
    f.FieldByName("LE_CRE_PIV").SetAsCurrency(ecart.LE_CRE_PIV);
    f.FieldByName("LE_CONV").SetAsBoolean(true);
    f.FieldByName("LE_TAUX").SetAsFloat(1.0);
    // Marks the label as valid, or the display rule on TMP_LIB_VALIDE would colour the row as a
    // mistake.
    f.FieldByName("TMP_LIB_VALIDE").SetAsBoolean(true);
    f.FieldByName("TMP_DATE").SetAsDateTime(
        DateTriLigne(e.ECR_ANNEE, e.ECR_MOIS, ecart.LE_JOUR, FInfoJnl.PieceMode() || FInfoJnl.RuptureParJour()));
    f.Post();
  }
  if (nouvelle) {
    if (auto* direct = dynamic_cast<TGenererEcriture*>(&g)) {
      // The lines' balance rows may have been created while the entry was typed.
      KELBdd::RafraichirTables({DataModuleBDDCompta().TableBALANCEBrute()});
      direct->MajVisasRevCompte();
    }
  }
  const int32_t ecr = g.GetEcriture().ECR_CODE;
  if (dynamic_cast<TGenererEcritureLocale*>(&g) != nullptr) {
    FNumEcr = ecr;
    auto& locale = dynamic_cast<TGenererEcritureLocale&>(g);
    int32_t distant = ecr;
    // The local generator may have stored the entry under a temporary code. It is sent to the
    // server, and the code it received there replaces the temporary one in the rows; the reload
    // then makes the generator use the stored codes too.
    if (ecr < -1) {
      locale.Synchroniser(true, ecr, false);
      distant = locale.ObtenirEcrCodeDistant(ecr);
    }
    if (ancien < -1) RemplacerCodesTemporaires(ancien, distant);
    if (FNumEcr > 0) g.ChargerEcriture(FNumEcr, false);
    if (nouvelle) {
      FModeAjoutEcr = false;
      FVue.AfficherLibelleJournal(LibelleJournal(FInfoJnl, FDerInfoJnl, FReglages.MultiDevise, FReglages.MonnaieDossier),
                                  DateValide(FInfoJnl.DateBloq));
    }
    return;
  }
  // The sheet takes the stored codes; the entry is reloaded only when the stored line orders match the generator's.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT LE_CODE, LE_ORDRE FROM LIGNE_ECRITURE WHERE ECR_CODE = :Ecr ORDER BY LE_ORDRE", false);
  q->ParamByName("Ecr").SetAsInteger(ecr);
  q->Open();
  bool identiques = true;
  int32_t n = 0;
  // Compares codes and orders line by line, and then the number of lines, as the base may hold
  // fewer lines than the generator without any of them differing.
  for (; !q->Eof(); q->Next(), ++n) {
    if (n >= g.GetNbLignes() || g.LLignes(n).LE_CODE != q->Fields()[0]->AsInteger() ||
        g.LLignes(n).LE_ORDRE != q->Fields()[1]->AsInteger())
      identiques = false;
  }
  identiques = identiques && n == g.GetNbLignes();
  if (ecr != ancien)
    ModifierLignes(ancien, [](TMemTable&) { return true; },
                   [&](TMemTable& t) { t.FieldByName("ECR_CODE").SetAsInteger(ecr); });
  // When they differ, the generator keeps the lines it has. The rows were given the new code
  // before this, so both name the same entry either way.
  if (identiques) g.ChargerEcriture(ecr, false);
  FNumEcr = ecr;
  if (nouvelle) {
    FModeAjoutEcr = false;
    FVue.AfficherLibelleJournal(LibelleJournal(FInfoJnl, FDerInfoJnl, FReglages.MultiDevise, FReglages.MonnaieDossier),
                                DateValide(FInfoJnl.DateBloq));
  }
}

// ---- Opening and closing ----------------------------------------------------------------------------------------------

std::unique_ptr<IGenererEcriture> CreerGenerateurSaisieGrille() {
  // The dossier's setting asks for the local generator, but it is given up when the common
  // database is behind a connected service that is not MySQL. The choice is made once, when the
  // generator is created.
  bool locale = DataModuleBDDCommun().GenerationEcritureLocale();
  if (locale) {
    TKELDataBase* commun = TKELDataBase::ChercherDataBase("DB_C_COMMUN");
    auto* service = commun != nullptr ? dynamic_cast<IKELMoteurWebService*>(commun->Moteur()) : nullptr;
    if (service != nullptr && service->GetConnecte() && !service->GetBaseMySQL()) locale = false;
  }
  std::unique_ptr<IGenererEcriture> g;
  if (locale) {
    KELLog::Ecrire("TFormSaisieEcrGrille.FormShow", "Saisie locale activée");
    g = std::make_unique<TGenererEcritureLocale>(TModeGenerationEcriture::tmgeMonoEcriture);
  } else {
    g = std::make_unique<TGenererEcriture>();
  }
  g->SetGestionEcartConv(false);
  return g;
}

void TSaisieEcrGrille::RemplacerCodesTemporaires(int32_t EcrCode, int32_t CodeServeur) {
  auto* locale = dynamic_cast<TGenererEcritureLocale*>(FGenererEcriture.get());
  // Nothing can be replaced before the sending has ended, or with a generator that gives no
  // temporary codes.
  if (locale == nullptr || locale->ObtenirAvancementSynchro(EcrCode).Etat != TTypeEtatSynchro::ttesTermine) return;
  // The server codes come from the ended mapper; a line it no longer knows is the stored line of the same order.
  int32_t ecrDistant = CodeServeur > 0 ? CodeServeur : EcrCode < -1 ? locale->ObtenirEcrCodeDistant(EcrCode) : EcrCode;
  auto leDistant = [&](int32_t Le, int32_t Ordre) {
    // A code from -1 upwards is not a temporary one and stays as it is.
    if (Le >= -1) return Le;
    int32_t d = locale->ObtenirLeCodeDistant(EcrCode, Le);
    if (d >= -1 || ecrDistant < 0) return d;
    // The stored line of the same order.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = :Ecr AND LE_ORDRE = :Ordre", false);
    q->ParamByName("Ecr").SetAsInteger(ecrDistant);
    q->ParamByName("Ordre").SetAsInteger(Ordre);
    q->Open();
    return q->Eof() ? d : q->Fields()[0]->AsInteger();
  };
  ModifierLignes(EcrCode, [](TMemTable&) { return true; },
                 [&](TMemTable& t) {
                   const int32_t d = leDistant(t.FieldByName("LE_CODE").AsInteger(), t.FieldByName("LE_ORDRE").AsInteger());
                   t.FieldByName("ECR_CODE").SetAsInteger(ecrDistant);
                   t.FieldByName("LE_CODE").SetAsInteger(d);
                   // The separator has to be noted under the new entry code, or the entry would
                   // lose its opening line on screen; the old key is removed below.
                   if (t.FieldByName("LE_ORDRE").AsInteger() == 0) FCleSepCre[ecrDistant] = d;
                 });
  if (ecrDistant != EcrCode) FCleSepCre.erase(EcrCode);
  FNumEcr = ecrDistant;
}

void TSaisieEcrGrille::AfficherResultatRecherche(int Idx) {
  // -2 empties the results, while any other position is brought inside the list: with five
  // results, 9 becomes the last one and shows "5/5".
  if (Idx == -2) LstRecherche.clear();
  if (Idx == -2 || LstRecherche.empty()) {
    FIdxRecherche = -1;
    FVue.AfficherRecherche("", false, false);
    return;
  }
  const int n = static_cast<int>(LstRecherche.size());
  FIdxRecherche = std::clamp(Idx, 0, n - 1);
  TMemTable& f = *FFeuille;
  // A row being typed is not left for a result; the counter is then updated on its own. The search
  // goes through the line index, and the bookmark brings the row back under the sort in use.
  if (f.Active() && f.State() == dsBrowse) {
    const std::string index = f.IndexName();
    f.SetIndexName("LeCodeKey");
    const bool trouve = f.Locate("LE_CODE", {Variant(static_cast<int64_t>(LstRecherche[FIdxRecherche]))}, 0);
    const TBookmark signet = f.GetBookmark();
    f.SetIndexName(index);
    if (trouve) f.GotoBookmark(signet);
  }
  FVue.AfficherRecherche(Format("%d/%d", FIdxRecherche + 1, n), FIdxRecherche > 0, FIdxRecherche < n - 1);
}

void TSaisieEcrGrille::AvancerChargement() {
  // The generator also calls this outside a load started here, and those calls are ignored.
  if (!FChargementEnCours) return;
  // -1 means that the load has only just started; the maximum is read once, at the first step, and
  // is the count of the whole line table.
  if (FPositionProgression < 0) {
    FMaxProgression = KELBdd::CompterNbEnregTable("DB_D_COMPTA", "LIGNE_ECRITURE");
    FPositionProgression = 0;
  }
  Progresser(false);
}

void TSaisieEcrGrille::Progresser(bool Immediat) {
  ++FPositionProgression;
  // Short work does not flicker.
  const auto ecoule = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                            FDebutTraitement);
  // Nothing is shown until the work has lasted longer than DelaiProgression, unless the caller
  // wants it at once or the user comes through the company access.
  if (!Immediat && !FReglages.AccesEntreprise && ecoule.count() <= DelaiProgression) return;
  FProgressionVisible = true;
  FVue.AfficherProgression(FPositionProgression, FMaxProgression);
}

void TSaisieEcrGrille::FinProgression() {
  // A maximum of -1 takes the display away. It is sent only if something was shown.
  if (FProgressionVisible) FVue.AfficherProgression(0, -1);
  FProgressionVisible = false;
}

void TSaisieEcrGrille::ChargerEcritureGenerateur(int32_t EcrCode, bool RechargementLocal) {
  IGenererEcriture& g = *FGenererEcriture;
  FChargementEnCours = true;
  FPositionProgression = -1;
  FDebutTraitement = std::chrono::steady_clock::now();
  // Ends the progress display on both paths, as a failed load must not leave it on screen.
  auto finir = [&] {
    FChargementEnCours = false;
    FinProgression();
  };
  try {
    // An entry still under its temporary code is reloaded partly: its web state and lists stay the generator's.
    if (EcrCode < 0)
      g.ChargerEcriturePartiel(EcrCode, RechargementLocal);
    else
      g.ChargerEcriture(EcrCode, RechargementLocal);
  } catch (...) {
    finir();
    throw;
  }
  finir();
  // The entry may belong to another journal than the current one, when several are keyed side by
  // side; the form then follows the entry's journal.
  if (g.GetNbLignes() > 0 && !FJournal.empty() && g.GetEcriture().JNL_CODE != FJournal) SetJournal(g.GetEcriture().JNL_CODE);
  // The sending may have ended since the rows were written, so a temporary entry gets its final
  // codes as soon as it is visited.
  if (EcrCode < -1) RemplacerCodesTemporaires(EcrCode);
}

void TSaisieEcrGrille::EnregistrerDerInfoJnl() {
  if (FDerInfoJnl.Jnl.empty()) return;
  TJournalGrille j;
  // The journal's row is read again, so that the comparison is made with what is stored now and
  // not with what was read on opening.
  if (!LireJournal(FDerInfoJnl.Jnl, j)) return;
  const bool piece = !FDerInfoJnl.Piece.empty() && FDerInfoJnl.Piece != j.DerPiece;
  const bool periode = FDerInfoJnl.Mois != 0 && (FDerInfoJnl.Mois != j.DerMois || FDerInfoJnl.Annee != j.DerAnnee);
  // Without a new piece or period nothing is written, which makes the call harmless wherever a
  // journal may be left.
  if (!piece && !periode) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "UPDATE JOURNAL SET JNL_DER_PIECE = :Piece, JNL_DER_MOIS = :Mois, JNL_DER_ANNEE = :Annee WHERE JNL_CODE = :Jnl",
      false);
  // The statement sets all three columns, so the part that did not change gets back the value just
  // read.
  q->ParamByName("Piece").SetAsString(piece ? FDerInfoJnl.Piece : j.DerPiece);
  q->ParamByName("Mois").SetAsInteger(periode ? FDerInfoJnl.Mois : j.DerMois);
  q->ParamByName("Annee").SetAsInteger(periode ? FDerInfoJnl.Annee : j.DerAnnee);
  q->ParamByName("Jnl").SetAsString(j.Code);
  q->ExecSQL();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
}

bool TSaisieEcrGrille::ValiderBouton() {
  const bool ok = ValiderEnTete();
  if (ok) TConnexionJournal::ConnecterUtilisateurJournal(tumSaisieEcrGrille, FJournal);
  return ok;
}

bool TSaisieEcrGrille::QuitterLigneEnCours() {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return true;
  bool ok = true;
  if (f.State() == dsEdit || f.State() == dsInsert) {
    // A blank new row is dropped without a question; any other row has to be accepted before it is
    // left.
    if (f.State() == dsInsert && LigneVide()) {
      f.Cancel();
    } else {
      ok = PosterLigne();
    }
  }
  // The balance is tested only after the row was accepted, since that row may be the one that
  // balances the entry.
  ok = ok && ControlerEquilibre();
  if (!ok) FVue.SelectionnerColonne("", true);
  return ok;
}

bool TSaisieEcrGrille::PeutFermer() {
  TMemTable& f = *FFeuille;
  IGenererEcriture& g = *FGenererEcriture;
  if (f.Active() && (f.State() == dsEdit || f.State() == dsInsert)) {
    if (LigneVide()) {
      f.Cancel();
    } else if (!PosterLigne()) {
      // A row given up does not prevent closing; one refused for a mistake does, as it could still
      // be corrected.
      if (!FAnnulee) {
        KelMessageDlg::Afficher("Vous ne pouvez pas fermer le logiciel sans avoir finalisé votre écriture !", mtWarning,
                                mbOKSeul);
        return false;
      }
    }
  }
  // An entry that is locked or validated cannot be balanced here, so it does not hold the window
  // open.
  if (g.GetNbLignes() == 0 || g.GetSolde() == Currency() || LigneBloquee() || EcritureValidee()) return true;
  if (KelMessageDlg::Afficher(Format("L'écriture doit être équilibrée pour pouvoir quitter la saisie !\r\nVoulez-vous "
                                     "équilibrer automatiquement cette écriture sur le compte %s avant et quitter ?",
                                     "471"),
                              mtWarning, mbYesNo) != mrYes)
    return false;
  Currency deb, cre;
  for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
    deb += g.LLignes(i).LE_DEB_ORG;
    cre += g.LLignes(i).LE_CRE_ORG;
  }
  const Currency ecart = deb - cre;
  // The account is checked as one typed on a line of the row's month: accepted, changed or created by the user.
  std::string compte = "471";
  // The check can change the account or refuse it. A refusal keeps the window open, with the entry
  // as it was.
  if (!ControlerCompteChoisi(compte)) return false;
  // The row starts with what a new line proposes; the piece, account, label and amount are then
  // written over it.
  AjouterNouvelleLigne();
  f.FieldByName("LE_PIECE").SetAsString(PieceReequilibrage);
  f.FieldByName("CPT_CODE").SetAsString(compte);
  f.FieldByName("LE_LIB").SetAsString("Rééquilibrage d'écriture");
  // The line goes to the lighter side: 100 in debit and 80 in credit leave 20, which is put in
  // credit.
  if (ecart < Currency())
    f.FieldByName("LE_DEB_ORG").SetAsCurrency(Currency() - ecart);
  else
    f.FieldByName("LE_CRE_ORG").SetAsCurrency(ecart);
  if (!PosterLigne()) {
    if (f.State() == dsInsert) f.Cancel();
    return false;
  }
  // Read from the generator after the post, so closing is allowed by the entry as it really
  // stands.
  return g.GetSolde() == Currency();
}

void TSaisieEcrGrille::Fermer() {
  // Assumes that PeutFermer has agreed: neither the typed row nor the balance is looked at here.
  EnregistrerDerInfoJnl();
  if (!FJournal.empty()) TConnexionJournal::DeConnecterUtilisateurJournal();
  LibererEcriture(-1);
  FEcrReservee = -1;
  // Leaving the entry module: the balance is checked against the entries when the dossier opened out of balance.
  KELControleBalanceGL::ControlerSoldeBalanceEtGLSortiModule();
}

bool TSaisieEcrGrille::GrilleEditable() const {
  const TMemTable& f = *FFeuille;
  if (!f.Active()) return true;
  // The row being typed, and a new entry, are always editable.
  if (f.State() == dsInsert || FModeAjoutEcr || FNumEcr == -1) return true;
  // Worked out by ApresDefilement for the row reached, so the grid can ask for it often without
  // testing the dates and locks again.
  return FGrilleEditable;
}

// ---- Keys of the grid --------------------------------------------------------------------------------------------------

bool TSaisieEcrGrille::SolderLigne() {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return false;
  // What the entry's other lines leave: the row's own amount is left out, whether the generator holds it or the
  // shown totals already count it while it is typed.
  const int32_t leCode = f.FieldByName("LE_CODE").AsInteger();
  Currency autres;
  for (int32_t i = 0; i < FGenererEcriture->GetNbLignes(); ++i) {
    const TLigneEcriture l = FGenererEcriture->LLignes(i);
    if (leCode != -1 && l.LE_CODE == leCode) continue;
    autres += l.LE_DEB_ORG - l.LE_CRE_ORG;
  }
  const Currency reste = KELFormater::ArrondiMonnetaire(autres);
  // The other lines already balance, so there is no amount to propose and the row is not even put
  // in edit.
  if (reste == Currency()) return false;
  if (f.State() != dsEdit && f.State() != dsInsert) f.Edit();
  // The row takes the side that is missing: others with 120 more in debit give a credit of 120.
  // When the handlers are on, the opposite amount is cleared by the field's change.
  if (reste > Currency())
    f.FieldByName("LE_CRE_ORG").SetAsCurrency(reste);
  else
    f.FieldByName("LE_DEB_ORG").SetAsCurrency(Currency() - reste);
  return PosterLigne();
}

bool TSaisieEcrGrille::NouvelleEcriture() {
  TMemTable& f = *FFeuille;
  if (!f.Active()) return false;
  if (f.State() == dsEdit || f.State() == dsInsert) {
    if (LigneVide()) {
      f.Cancel();
    } else if (!PosterLigne()) {
      if (FAnnulee) f.Cancel();
      return false;
    }
  }
  // Tested after the row was posted: if the entry is still unbalanced, a new one cannot begin, and
  // the generator keeps its lines.
  if (FGenererEcriture->GetNbLignes() > 0 && FGenererEcriture->GetSolde() != Currency()) return false;
  LibererEcritureCourante();
  FNumEcr = -1;
  FGenererEcriture->ReinitialiserCache(false);
  CalculerTotauxEcriture(false);
  // From the end of the sheet, so that the new row comes after the others.
  f.Last();
  AjouterNouvelleLigne();
  return true;
}

bool TSaisieEcrGrille::ProposerMontantTVA() {
  TMemTable& f = *FFeuille;
  IGenererEcriture& g = *FGenererEcriture;
  const std::string code = Trim(f.FieldByName("TVA_CODE").AsString());
  TDateTime date = f.FieldByName("LE_DATE_TVA").IsNull() ? TDateTime() : f.FieldByName("LE_DATE_TVA").AsDateTime();
  if (date == 0) date = DateLigne();
  Currency taux;
  // An unknown code is emptied in the row, and FColonneErreur sends the user back to it.
  if (!LireTauxTVA(code, taux, date)) {
    KelMessageDlg::Afficher(Format("Le code TVA \"%s\" n'existe pas !", code.c_str()), mtWarning, mbOKSeul);
    f.FieldByName("TVA_CODE").SetAsString("");
    FColonneErreur = "TVA_CODE";
    return false;
  }
  // For a line already accepted, only the code is checked: its amount was decided by the user and
  // is not proposed again.
  if (f.FieldByName("LE_CODE").AsInteger() != -1) return true;
  // The HT of a piece opened by its customer, supplier or treasury line.
  const std::string premier =
      g.GetNbLignes() > 0 ? Trim(g.LLignes(0).CPT_CODE) : Trim(f.FieldByName("CPT_CODE").AsString());
  if (!EstCompteTiersOuTresorerie(premier)) return true;
  const std::string compte = Trim(f.FieldByName("CPT_CODE").AsString());
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_INTRA_COMM FROM COMPTE WHERE CPT_CODE = :Cpt", false);
  q->ParamByName("Cpt").SetAsString(compte);
  q->Open();
  // The balance left by the first line is taken as including VAT: a customer debit of 120.00 at 20
  // gives a base of 100.00, put in credit. For an intra-community account, the balance is the base
  // itself.
  const Currency solde = g.GetNbLignes() > 0 ? g.GetSolde() : Currency();
  Currency montant = !q->Eof() && q->Fields()[0]->AsBoolean()
                         ? solde
                         : KELFormater::ArrondiMonnetaire(solde.EnDouble() / (1 + taux.EnDouble() / 100));
  // Discount accounts go to the other side from an ordinary base line: the same balance of 120.00
  // gives 100.00 in debit.
  if (compte.rfind("765", 0) == 0 || compte.rfind("665", 0) == 0) montant = Currency() - montant;
  f.FieldByName("LE_DEB_ORG").SetAsCurrency(montant < Currency() ? Currency() - montant : Currency());
  f.FieldByName("LE_CRE_ORG").SetAsCurrency(montant < Currency() ? Currency() : montant);
  return true;
}

void TSaisieEcrGrille::AppliquerMasquesLibelle() {
  TMemTable& f = *FFeuille;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = :Cpt", false);
  q->ParamByName("Cpt").SetAsString(Trim(f.FieldByName("CPT_CODE").AsString()));
  q->Open();
  if (q->Eof()) return;
  const std::string titre = q->Fields()[0]->AsString();
  const std::string avant = f.FieldByName("LE_LIB").AsString();
  std::string lib = avant;
  // One "*" opening or closing the label calls the account's title.
  if (std::count(lib.begin(), lib.end(), '*') == 1 && !lib.empty() && (lib.front() == '*' || lib.back() == '*'))
    lib.replace(lib.find('*'), 1, titre);
  // The period used for the templates is that of the header, FAnnee and FMois, and not the one in
  // the row.
  lib = RemplacerMasquesLibelle(lib, titre, f.FieldByName("LE_PIECE").AsString(), FAnnee, FMois);
  if (lib != avant) f.FieldByName("LE_LIB").SetAsString(lib);
}

std::string TSaisieEcrGrille::ColonneSuivante(const std::string& Quittee, const std::string& Destination,
                                              bool DepuisValidation) {
  TMemTable& f = *FFeuille;
  // After a validation the next line starts at the first cell that changes: the account in a
  // piece, whose lines share their day, or the day in a slip.
  if (DepuisValidation) return FInfoJnl.PieceMode() ? "CPT_CODE" : "LE_JOUR";
  if (!f.Active()) return Destination;
  // The rate depends on the date, so leaving one of its three parts proposes it again.
  if (Quittee == "LE_JOUR" || Quittee == "ECR_MOIS" || Quittee == "ECR_ANNEE") ProposerTauxDevise();
  // Only a move towards the debit is turned aside; any other destination is kept.
  if (Destination != "LE_DEB_ORG") return Destination;
  const Currency debit = f.FieldByName("LE_DEB_ORG").AsCurrency(), credit = f.FieldByName("LE_CRE_ORG").AsCurrency();
  if (debit == Currency() && credit == Currency()) {
    // The account's usual side, when the dossier places amounts by account.
    int32_t nature = FInfoJnl.Nature;
    TJournalGrille j;
    if (SaisieAuKm && LireJournal(Trim(f.FieldByName("JNL_CODE").AsString()), j)) nature = j.Nature;
    if (PositionDebitCreditActive() && SensParDefautCompte(Trim(f.FieldByName("CPT_CODE").AsString()), nature) == 'C')
      return "LE_CRE_ORG";
  } else if (credit != Currency() && Quittee != "LE_CRE_ORG") {
    // An amount already in credit takes the cursor there, unless it is just coming from that cell,
    // or it could not go back to the debit.
    return "LE_CRE_ORG";
  }
  return Destination;
}

bool TSaisieEcrGrille::PeriodeSautee(const std::string& Quittee, const std::string& Destination) const {
  const TMemTable& f = *FFeuille;
  // True means that month and year are passed over after the day. They belong to the entire entry,
  // so they are offered for a new entry or for one whose only line is the current one.
  if (Quittee != "LE_JOUR" || Destination != "ECR_MOIS" || !f.Active() || f.State() == dsEdit) return false;
  if (f.FieldByName("ECR_CODE").AsInteger() == -1) return false;
  return f.FieldByName("LE_CODE").AsInteger() == -1 || FGenererEcriture->GetNbLignes() != 1;
}

void TSaisieEcrGrille::SortieColonne(const std::string& Champ) {
  if (Champ == "LE_JOUR") ControlerPlusieursJours();
  // Runs before the search for duplicates, which then works on the piece and invoice once they
  // have been cleaned.
  SortieColonneSaisie(Champ);
  if (Champ == "CPT_CODE" || Champ == "LE_PIECE" || Champ == "LE_FACTURE") LancerControleDoublon();
  RafraichirORI(true);
}

void TSaisieEcrGrille::ControlerPlusieursJours() {
  TMemTable& f = *FFeuille;
  const IGenererEcriture& g = *FGenererEcriture;
  // Meant for slips that are not split by day; elsewhere ApresPoster gives all the lines the same
  // day.
  if (!f.Active() || FInfoJnl.Type.rfind('B', 0) != 0 || FInfoJnl.RuptureParJour() || g.GetNbLignes() == 0) return;
  const int32_t le = f.FieldByName("LE_CODE").AsInteger();
  const int32_t jour = f.FieldByName("LE_JOUR").AsInteger();
  bool plusieurs = false;
  for (int32_t i = 0; i < g.GetNbLignes() && !plusieurs; ++i)
    plusieurs = g.LLignes(i).LE_CODE != le && g.LLignes(i).LE_JOUR != jour;
  FVue.AfficherPlusieursJours(plusieurs);
}

void TSaisieEcrGrille::SortieColonneSaisie(const std::string& Champ) {
  TMemTable& f = *FFeuille;
  const bool saisie = f.Active() && (f.State() == dsEdit || f.State() == dsInsert);
  FColonneErreur.clear();
  // Passing through a cell without editing changes nothing: the proposals below need a row that is
  // being typed.
  if (!saisie) return;
  if (Champ == "LE_LIB") {
    AppliquerMasquesLibelle();
    return;
  }
  if (Champ == "LE_PIECE" || Champ == "LE_FACTURE") {
    std::string v = f.FieldByName(Champ).AsString();
    // Double quotes are taken out of piece and invoice numbers; the field is written only when
    // that changed something.
    v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
    if (v != f.FieldByName(Champ).AsString()) f.FieldByName(Champ).SetAsString(v);
    return;
  }
  if (Champ == "TVA_CODE") {
    if (Trim(f.FieldByName("TVA_CODE").AsString()).empty()) return;
    if (!DateValide(DateLigne())) {
      KelMessageDlg::Afficher("Date incorrecte", mtWarning, mbOKSeul);
      FColonneErreur = "LE_JOUR";
      return;
    }
    ProposerMontantTVA();
    return;
  }
  if (Champ != "CPT_CODE") return;
  const std::string compte = Trim(f.FieldByName("CPT_CODE").AsString());
  if (compte.empty()) return;
  SetCompteCourant(compte);
  // What the new account does not use is emptied, so that a code or due date from the account
  // typed before does not stay in a greyed cell.
  if (!(FInfoJnl.GestionTVA && EstCompteImmoChargeProduit(compte))) f.FieldByName("TVA_CODE").SetAsString("");
  if (!EstReglementActif(compte, FInfoJnl.Nature)) f.FieldByName("LE_REGL").SetAsString("R");
  if (!(FInfoJnl.GestionEch && EstCompteTiers(compte)) && !f.FieldByName("ECH_DATE").IsNull()) f.FieldByName("ECH_DATE").Clear();
  // From here on come proposals, which are for new lines only; a line already accepted keeps its
  // own values.
  if (f.FieldByName("LE_CODE").AsInteger() != -1) return;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB, TVA_CODE FROM COMPTE WHERE CPT_CODE = :Cpt", false);
  q->ParamByName("Cpt").SetAsString(compte);
  q->Open();
  if (!q->Eof()) f.FieldByName("CPT_LIB").SetAsString(q->FieldByName("CPT_LIB").AsString());
  // The account's VAT code; a customer or supplier line after a charge or product line proposes the balance.
  IGenererEcriture& g = *FGenererEcriture;
  if (FInfoJnl.GestionTVA && EstCompteImmoChargeProduit(compte) && !q->Eof()) {
    const std::string tva = Trim(q->FieldByName("TVA_CODE").AsString());
    // "NON_AFFECTE" in the account's record means that no code was chosen, and it must not reach
    // the line as if it were one.
    f.FieldByName("TVA_CODE").SetAsString(tva == "NON_AFFECTE" ? std::string() : tva);
    // The account's VAT code proposes the HT of the piece.
    if (!Trim(f.FieldByName("TVA_CODE").AsString()).empty() && DateValide(DateLigne())) ProposerMontantTVA();
  } else if (FInfoJnl.PieceMode() && FInfoJnl.JournalAchatVente() && EstCompteTiers(compte) && g.GetNbLignes() > 0 &&
             !EstCompteTiersOuTresorerie(Trim(g.LLignes(0).CPT_CODE)) &&
             f.FieldByName("LE_DEB_ORG").AsCurrency() == Currency() &&
             f.FieldByName("LE_CRE_ORG").AsCurrency() == Currency()) {
    // The third party closes a piece begun with charges or products: a balance of 120 in credit is
    // proposed as a debit of 120. It is not done when an amount has been typed already.
    const Currency solde = g.GetSolde();
    if (solde < Currency())
      f.FieldByName("LE_DEB_ORG").SetAsCurrency(Currency() - solde);
    else if (solde > Currency())
      f.FieldByName("LE_CRE_ORG").SetAsCurrency(solde);
  }
  // The standard-entry flag is passed as false, so the journal's mode alone decides about the
  // label.
  const char mode = FInfoJnl.DupInt.empty() ? 'N' : FInfoJnl.DupInt[0];
  f.FieldByName("LE_LIB").SetAsString(LibelleProposeLigne(mode, compte, f.FieldByName("LE_LIB").AsString(), false));
}

bool TSaisieEcrGrille::ValiderCellule(const std::string& Champ, std::string& Valeur, int& Touche) {
  TMemTable& f = *FFeuille;
  if (!f.Active()) return true;
  auto refuser = [](const char* Message) {
    KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
    return false;
  };
  auto editer = [&f] {
    if (f.State() == dsBrowse) f.Edit();
  };
  if (Champ == "LE_REGL") {
    const std::string mode = Trim(Valeur);
    if (mode.empty() || !ModeReglementValide(mode[0])) return refuser("Mode de réglement incorrect !");
  } else if (Champ == "ECR_MON") {
    const std::string mon = Trim(Valeur);
    if (mon.empty()) return refuser("Monnaie non renseignée !");
    // The currency belongs to the whole entry. It is taken over while the entry has no line yet;
    // afterwards the cell is accepted without changing the entry.
    if (FReglages.MultiDevise && PremiereLigneNouvelleEcriture()) {
      f.FieldByName("ECR_MON").SetAsString(mon.substr(0, 1));
      ProposerTauxDevise();
    }
  } else if (Champ == "JNL_CODE") {
    return ValiderJournalCellule(Valeur);
  } else if (Champ == "CPT_CODE") {
    const std::string compte = Trim(Valeur);
    // A stored line keeps the side of its VAT-on-receipts or payments rows.
    const std::string ancien = Trim(f.FieldByName("CPT_CODE").AsString());
    // This control answers true when the change has to be refused, and only a stored line whose
    // account really changes is submitted to it.
    if (f.FieldByName("ECR_CODE").AsInteger() > 0 && f.FieldByName("LE_CODE").AsInteger() > 0 && ancien != compte &&
        ControlerModificationLigneTVAEncaissement(ancien, compte, f.FieldByName("LE_CODE").AsInteger(), {}, true))
      return false;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_LIB, CPT_CATEG, CPT_MON, CPT_ECR_TYPE FROM COMPTE WHERE CPT_CODE = :Cpt", false);
    q->ParamByName("Cpt").SetAsString(compte);
    q->Open();
    if (q->Eof()) {
      FVue.AfficherMasqueSaisie(std::string(), false);
      return true;  // the acceptance of the row says what is wrong with it
    }
    const std::string categ = Trim(q->FieldByName("CPT_CATEG").AsString());
    FVue.AfficherMasqueSaisie(
        Format("Le compte \"%s\" possède un masque de saisie, vous pouvez appeler la saisie simplifiée.", compte),
        (categ == "C" || categ == "F") && !Trim(q->FieldByName("CPT_ECR_TYPE").AsString()).empty());
    editer();
    // The account's usual payment mode is proposed on a new line; a line already accepted keeps
    // the one it has.
    if (f.FieldByName("LE_CODE").AsInteger() == -1 && (categ == "C" || categ == "F"))
      f.FieldByName("LE_REGL").SetAsString(std::string(1, ModeReglementCompte(compte)));
    const std::string titre = q->FieldByName("CPT_LIB").AsString();
    f.FieldByName("CPT_LIB").SetAsString(titre);
    // One of these keys also copies the title into the label. Touche is then replaced, so the
    // caller goes on with 9 and does not treat the typed key again.
    if (Touche == 42 || Touche == 106 || Touche == 220) {
      f.FieldByName("LE_LIB").SetAsString(titre);
      Touche = 9;
    }
    // An account kept in a currency of its own gives it to a new entry of a multi-currency dossier.
    const std::string monCompte = Trim(q->FieldByName("CPT_MON").AsString());
    // Only while the entry has no line, since all of them share the currency, and the rate is
    // proposed again with it.
    if (FReglages.MultiDevise && monCompte.size() == 1 && PremiereLigneNouvelleEcriture()) {
      f.FieldByName("ECR_MON").SetAsString(monCompte);
      ProposerTauxDevise();
    }
  }
  return true;
}

std::string TSaisieEcrGrille::ColonnesGrille() const {
  if (FJournal.empty()) return {};
  std::string layout;
  ColonnesSaisieJournal(FJournal, layout);
  TOptionsColonnes o;
  o.EcheancesActives = FReglages.EcheancesActives;
  o.GestionQte = FInfoJnl.GestionQte;
  o.GestionTVA = FInfoJnl.GestionTVA;
  o.GedAutorise = FReglages.GedAutorise;
  o.MultiDevise = FReglages.MultiDevise;
  return ColonnesJournal(layout, o);
}

bool TSaisieEcrGrille::PremiereLigneNouvelleEcriture() const {
  // While this is true, what belongs to the whole entry, its journal and its currency, can still
  // change; the first accepted line fixes it.
  const TMemTable& f = *FFeuille;
  return f.Active() && (f.State() == dsEdit || f.State() == dsInsert) && (FNumEcr == -1 || FModeAjoutEcr) &&
         FGenererEcriture->GetNbLignes() <= 0;
}

double TSaisieEcrGrille::TauxDevise(const std::string& Monnaie, bool DuJour) {
  const TDateTime date = DateLigne();
  // 0 stands for "no rate known", whether the currency, the date or the table is at fault. Callers
  // leave the row's rate alone in that case.
  if (Monnaie.size() != 1 || !DateValide(date)) return 0;
  if (Monnaie == "E") return 1.0;
  try {
    return TauxParite(Monnaie, DuJour, date);
  } catch (const std::exception&) {
    return 0;
  }
}

void TSaisieEcrGrille::ProposerTauxDevise() {
  TMemTable& f = *FFeuille;
  // Proposes only on a new line of a new entry, so a rate stored with an older entry is not
  // replaced by a recent one.
  if (!FReglages.MultiDevise || !f.Active() || (f.State() != dsEdit && f.State() != dsInsert) ||
      f.FieldByName("LE_CODE").AsInteger() != -1 || !(FNumEcr == -1 || FModeAjoutEcr))
    return;
  const double taux = TauxDevise(Trim(f.FieldByName("ECR_MON").AsString()), FGenererEcriture->GetNbLignes() > 0);
  if (taux != 0 && f.FieldByName("LE_TAUX").AsFloat() != taux) f.FieldByName("LE_TAUX").SetAsFloat(taux);
}

bool TSaisieEcrGrille::RechercherTaux() {
  TMemTable& f = *FFeuille;
  // Rows in euros have no rate to look for, which the computed column already tells.
  if (!f.Active() || f.IsEmpty() || !f.FieldByName("TMP_ACTIVE_TAUX").AsBoolean()) return false;
  const double taux = TauxDevise(Trim(f.FieldByName("ECR_MON").AsString()), false);
  if (taux == 0) return false;
  if (f.State() == dsBrowse) f.Edit();
  f.FieldByName("LE_TAUX").SetAsFloat(taux);
  return PosterLigne();
}

bool TSaisieEcrGrille::ModifierEcheancierLigne() {
  TMemTable& f = *FFeuille;
  IGenererEcriture& g = *FGenererEcriture;
  if (!f.Active() || f.IsEmpty() || !f.FieldByName("TMP_ACTIVE_ECH").AsBoolean()) return false;
  const int32_t index = IndiceLigneGenerateur(f.FieldByName("LE_CODE").AsInteger());
  // The due dates are edited on a line that has its stored code; one still under a temporary code
  // is left out.
  if (f.FieldByName("LE_CODE").AsInteger() < 0 || index < 0) return false;
  const TDateTime echeance = f.FieldByName("ECH_DATE").IsNull() ? TDateTime() : f.FieldByName("ECH_DATE").AsDateTime();
  if (!SaisirEcheances(index, g, true, echeance)) return false;
  const TLigneEcriture l = g.LLignes(index);
  TDateTime premiere = 0;
  if (l.ListeEcheances && l.ListeEcheances->GetCount() > 0) premiere = l.ListeEcheances->LEcheances(0).ECH_DATE;
  // The window has stored the due dates: the row only shows them, without running the acceptance again.
  const bool actifs = FEvenementsActifs;
  FEvenementsActifs = false;
  try {
    // The restoring of the flag is written twice, for the normal end and for the exception,
    // because a sheet left with its handlers off would accept anything.
    if (f.State() == dsBrowse) f.Edit();
    if (premiere == 0)
      f.FieldByName("ECH_DATE").Clear();
    else
      f.FieldByName("ECH_DATE").SetAsDateTime(premiere);
    f.FieldByName("LE_REGL").SetAsString(std::string(1, l.LE_REGL == '\0' ? 'R' : l.LE_REGL));
    f.Post();
  } catch (...) {
    FEvenementsActifs = actifs;
    throw;
  }
  FEvenementsActifs = actifs;
  return true;
}

TSaisieEcrGrille::TListeEditeur TSaisieEcrGrille::ListeEditeur(const std::string& Champ) {
  TListeEditeur r;
  TMemTable& f = *FFeuille;
  auto remplir = [&r](TKELQuery& q) {
    for (q.Open(); !q.Eof(); q.Next()) {
      const std::string code = Trim(q.Fields()[0]->AsString());
      // The first row of a code wins, and blanks and repeats are dropped. Labels are added only
      // when the query has a second column, so Libelles can be empty while Codes is not.
      if (code.empty() || std::find(r.Codes.begin(), r.Codes.end(), code) != r.Codes.end()) continue;
      r.Codes.push_back(code);
      if (q.FieldCount() > 1) r.Libelles.push_back(q.Fields()[1]->AsString());
    }
  };
  if (Champ == "TVA_CODE") {
    // Valid on the row's date: no end of validity, or one on or after it; the latest validity gives the label.
    const TDateTime date = DateLigne();
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT TVA_CODE, TVA_LIB, TVA_DATE_VALIDITE FROM TVA ORDER BY TVA_CODE", false);
    struct TCode {
      std::string Code, Lib;
      TDateTime Validite;
    };
    std::vector<TCode> codes;
    for (q->Open(); !q->Eof(); q->Next()) {
      TField& v = q->FieldByName("TVA_DATE_VALIDITE");
      const TDateTime validite = v.IsNull() ? TDateTime() : std::floor(v.AsDateTime());
      // A code whose validity ended before the row's date is left out; one that ends on that very
      // day is still offered. Without a date for the row, nothing is filtered.
      if (validite != 0 && DateValide(date) && validite < std::floor(date)) continue;
      codes.push_back({Trim(q->FieldByName("TVA_CODE").AsString()), q->FieldByName("TVA_LIB").AsString(), validite});
    }
    // Within one code, the later date comes first, and the loop below keeps the first label of
    // each code.
    std::sort(codes.begin(), codes.end(), [](const TCode& a, const TCode& b) {
      return a.Code != b.Code ? a.Code < b.Code : a.Validite > b.Validite;
    });
    for (const TCode& c : codes)
      if (!c.Code.empty() && (r.Codes.empty() || r.Codes.back() != c.Code)) {
        r.Codes.push_back(c.Code);
        r.Libelles.push_back(c.Lib);
      }
  } else if (Champ == "UN_CODE" || Champ == "UN_CODE2") {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT UNITE.UN_CODE, UNITE.UN_LIB FROM UNITE_COMPTE INNER JOIN UNITE ON UNITE_COMPTE.UN_CODE = UNITE.UN_CODE "
        "WHERE UNITE_COMPTE.CPT_CODE = :Cpt AND UNITE_COMPTE.UC_NUM_QTE = :Num ORDER BY UNITE.UN_CODE",
        false);
    q->ParamByName("Cpt").SetAsString(f.Active() && !f.IsEmpty() ? Trim(f.FieldByName("CPT_CODE").AsString()) : "");
    q->ParamByName("Num").SetAsInteger(Champ == "UN_CODE" ? 1 : 2);
    remplir(*q);
    // An account without units of its own is offered all those of the dossier, by code alone.
    if (r.Codes.empty()) {
      std::unique_ptr<TKELQuery> toutes =
          KELBdd::CreerRequete("DB_D_COMPTA", "SELECT UN_CODE FROM UNITE ORDER BY UN_CODE", false);
      remplir(*toutes);
    }
  } else if (Champ == "LE_REGL") {
    r.Codes = CodesReglements();
    r.Libelles = LibellesReglements();
  } else if (Champ == "ECR_MON") {
    // The euro comes first and does not depend on the table of currencies; if the table has it
    // too, it is skipped as a repeat.
    r.Codes = {"E"};
    r.Libelles = {"Euros"};
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN",
        "SELECT PARITES_CODE, PARITES_LIB FROM PARITES WHERE PARITES_CODE IN (SELECT PARITES_CODE FROM PARITES_JOUR) "
        "ORDER BY PARITES_CODE",
        false);
    remplir(*q);
  }
  return r;
}

bool TSaisieEcrGrille::ToucheRefusee(const std::string& Champ, int Touche, bool Ctrl) {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return false;
  // True means refused. This deletion key is stopped for a supervised account, an entry that
  // another session is changing, a blocked journal or a validated entry; a lock held by this
  // session does not count.
  if (Ctrl && Touche == 46) {
    const int32_t ecr = f.FieldByName("ECR_CODE").AsInteger();
    if (LigneCompteSupervise()) return true;
    const std::string session = ecr > 0 ? LireEcritureEnCours(ecr, false) : std::string();
    if (!session.empty() && session != CodeSessionDossier()) return true;
    if (LigneJournalBloque() || EcritureValidee()) return true;
  }
  if (Champ == "ECH_DATE" &&
      !(Touche == 9 || Touche == 13 || Touche == 27 || Touche == 32 || (Touche >= 37 && Touche <= 40)))
    return true;
  // On a row that cannot be edited, only the keys that would change it are refused, so moving
  // about still works.
  static const int edition[] = {32, 42, 45, 106, 113, 117, 119, 121, 122, 220};
  return !GrilleEditable() && std::find(std::begin(edition), std::end(edition), Touche) != std::end(edition);
}

bool TSaisieEcrGrille::ValiderJournalCellule(std::string& Saisi) {
  TMemTable& f = *FFeuille;
  const std::string code = Trim(Saisi);
  // The previous journal keeps its last piece.
  EnregistrerDerInfoJnl();
  TJournalGrille j;
  if (code.empty() || !LireJournal(code, j)) {
    KelMessageDlg::Afficher("Code journal incorrect !", mtWarning, mbOKSeul);
    FColonneErreur = "JNL_CODE";
    return false;
  }
  // The message was shown by the test itself. Saisi is emptied too, so that the editor does not
  // write the refused code back.
  if (JournalBordereauRefuse(j)) {
    // The row's journal is emptied, and the editor with it.
    if (f.State() == dsBrowse) f.Edit();
    f.FieldByName("JNL_CODE").SetAsString("");
    Saisi.clear();
    return false;
  }
  FDerInfoJnl = {j.Code, j.DerPiece, j.DerAnnee, j.DerMois};
  // For an entry that already has lines, the journal is accepted here and changed later by
  // AccepterLigne and ApresPoster, which carry it to the whole entry.
  if (!PremiereLigneNouvelleEcriture()) return true;
  if (j.Code != FJournal) SetJournal(j.Code);
  f.FieldByName("JNL_CODE").SetAsString(j.Code);
  f.FieldByName("JNL_NATURE").SetAsInteger(j.Nature);
  f.FieldByName("ECR_EXT").SetAsBoolean(false);
  // The number follows the new journal's last piece, as the one proposed before belonged to the
  // other journal's series.
  f.FieldByName("LE_PIECE").SetAsString(IncrementerNumeroPiece(FDerInfoJnl.Piece));
  if (FReglages.MultiDevise && !j.Mon.empty()) {
    f.FieldByName("ECR_MON").SetAsString(j.Mon.substr(0, 1));
    ProposerTauxDevise();
  }
  return true;
}

std::string TSaisieEcrGrille::TexteAbreviation(int Chiffre) {
  // Ten texts are kept in columns numbered 0 to 9. Another digit, or a table that is closed or
  // empty, gives an empty text.
  if (Chiffre < 0 || Chiffre > 9) return {};
  TKELTable* t = DataModuleBDDCompta().TableCABINET_PARAMETRE();
  if (!t || !t->Active() || t->IsEmpty()) return {};
  return t->FieldByName(Format("CAB_LA%d", Chiffre)).AsString();
}

std::string TSaisieEcrGrille::AideLigne(const std::string& Champ) {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return {};
  // The reasons that lock a row come before the help of the cell, and the first that applies is
  // given. Their order decides which one the user reads when there are several.
  if (LigneEditionDefinitive())
    return Format("Edition définitive effectuée au %s.", DateToStr(FReglages.DateEditionDef).c_str());
  const std::string bloque = Trim(f.FieldByName("ECR_COL_BLOQUE").AsString());
  if (!bloque.empty()) return Format("Cette écriture a été bloquée par %s.", bloque.c_str());
  if (LigneJournalBloque()) return Format("Ce journal est bloqué jusqu'au %s.", DateToStr(FInfoJnl.DateBloq).c_str());
  if (EcritureValidee())
    return Format("Cette écriture a été validée le %s par %s.",
                  DateToStr(f.FieldByName("ECR_DATE_VAL").AsDateTime()).c_str(),
                  Trim(f.FieldByName("ECR_COL_VAL").AsString()).c_str());
  if (LigneBloqueeEntreprise())
    return Format("Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au %s",
                  DateTimeToStr(FReglages.DateBlocageEntreprise).c_str());
  if (Champ == "ECH_DATE" && f.FieldByName("LE_CODE").AsInteger() >= 0 && FInfoJnl.GestionEch &&
      EstCompteTiers(Trim(f.FieldByName("CPT_CODE").AsString())))
    return "Utiliser la barre d'espace pour modifier l'échéancier";
  if (Champ == "JNL_CODE" && SaisieAuKm) return "Utiliser F2 pour afficher la liste des journaux";
  if (Champ == "TMP_NOTE") {
    // The line's note comes before the entry's, which is shown only when the line has none.
    std::string note = Trim(f.FieldByName("LE_NOTE").AsString());
    if (note.empty()) note = Trim(f.FieldByName("ECR_NOTE").AsString());
    return note.empty() ? std::string() : "Note de l'écriture : " + note;
  }
  if (Champ == "LE_LIB")
    return "* en début ou fin de libellé rappelle l'intitulé du compte.\r\n@I rappelle aussi l'intitulé du "
           "compte.\r\n@P rappelle le numéro de la pièce.\r\n@D rappelle la période du journal (sous la forme "
           "MM/AA).\r\n@M rappelle le mois en toute lettre et l'année (sous la forme Mars 2018).";
  return {};
}

// ---- Moving, deleting ------------------------------------------------------------------------------------------------

bool TSaisieEcrGrille::ApresDefilement() {
  TMemTable& f = *FFeuille;
  // False means the user was sent back to an unbalanced entry. While a row is being typed, nothing
  // is loaded, or the entry being keyed would be replaced.
  FVue.LigneCouranteAffichee();
  if (!f.Active() || f.IsEmpty() || f.State() != dsBrowse) return true;
  SetCompteCourant(f.FieldByName("CPT_CODE").AsString());
  const int32_t ecr = f.FieldByName("ECR_CODE").AsInteger();
  IGenererEcriture& g = *FGenererEcriture;
  // Loading the new row's entry would drop the unbalanced one from the generator, so the user is
  // warned and the cursor goes back to it.
  if (ecr != FNumEcr && g.GetNbLignes() > 0 && g.GetSolde() != Currency()) {
    ControlerEquilibre();
    // Back on the unbalanced entry's row of the current order when the entry holds it, else on its last line.
    int32_t ordre = g.LLignes(IndexDerniereLigne()).LE_ORDRE;
    for (int32_t i = 0; i < g.GetNbLignes(); ++i)
      if (g.LLignes(i).LE_ORDRE == FLeOrdre) ordre = FLeOrdre;
    const TBookmark ici = f.GetBookmark();
    bool trouve = false;
    for (f.First(); !f.Eof(); f.Next())
      if (f.FieldByName("ECR_CODE").AsInteger() == FNumEcr && f.FieldByName("LE_ORDRE").AsInteger() == ordre) {
        trouve = true;
        break;
      }
    if (!trouve) f.GotoBookmark(ici);
    return false;
  }
  // Rows of the same entry share one load. With no current entry, the state is set up again each
  // time.
  if (ecr != FNumEcr || FNumEcr == -1) {
    LibererEcritureCourante();
    FNumEcr = ecr;
    FColBloqueEcr.clear();
    if (ecr == -1) {
      g.ReinitialiserCache(false);
    } else {
      ChargerEcritureGenerateur(ecr, ecr < -1);
      // The lock of another session is only noted here. This session takes its own when an edit
      // begins, so looking at an entry does not block it for others.
      const std::string session = ecr > 0 ? LireEcritureEnCours(ecr, false) : std::string();
      if (!session.empty() && session != CodeSessionDossier()) FColBloqueEcr = session;
      // The generator now gives the true first line, so the noted separator is replaced whatever
      // its code.
      MajCleSepCreation(ecr, g.GetNbLignes() > 0 ? g.LLignes(0).LE_CODE : -1, true);
    }
    // Both depend on the lines just loaded: the cash before the entry first, then the totals built
    // on it.
    CalculerSoldeCaisse();
    CalculerTotauxEcriture(false);
    FVue.AfficherEcritureEnCours(FColBloqueEcr);
  }
  FLeOrdre = f.FieldByName("LE_ORDRE").AsInteger();
  // New entries are free. Others have to be unlocked, held by no other session, and not be a
  // conversion difference, which no one types.
  FGrilleEditable = ecr == -1 || FModeAjoutEcr || (LigneModifiable() && FColBloqueEcr.empty() && !f.FieldByName("LE_CONV").AsBoolean());
  return true;
}

void TSaisieEcrGrille::ApresDefilementSeul() { ApresDefilement(); }

bool TSaisieEcrGrille::AvantEdition() {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return true;
  // Conversion rows are written by the generator and cannot be typed over. False makes the handler
  // stop the edit.
  if (f.FieldByName("LE_CONV").AsBoolean()) return false;
  if (!ReserverEcritureCourante()) return false;
  // The entry is changed without the lines the generator or the journal added to it; they come back when due.
  if (FNumEcr > 0) SupprimerLignesAutomatiques(false);
  return true;
}

void TSaisieEcrGrille::AnnulerLigne() {
  TMemTable& f = *FFeuille;
  if (f.State() == dsEdit || f.State() == dsInsert) f.Cancel();
  // An entry whose first row was given up has no line and is no longer a new entry in progress.
  if (FGenererEcriture->GetNbLignes() == 0) FModeAjoutEcr = false;
}

bool TSaisieEcrGrille::SupprimerLigne(bool Confirmer) {
  TMemTable& f = *FFeuille;
  IGenererEcriture& g = *FGenererEcriture;
  if (!FColBloqueEcr.empty() || !f.Active() || f.IsEmpty()) return false;
  // A row not yet posted has nothing in the generator and is just dropped, without a question.
  if (f.State() == dsInsert) {
    f.Cancel();
    return true;
  }
  const int32_t leCode = f.FieldByName("LE_CODE").AsInteger();
  const int32_t ecr = f.FieldByName("ECR_CODE").AsInteger();
  int32_t index = -1;
  for (int32_t i = 0; leCode != -1 && i < g.GetNbLignes(); ++i)
    if (g.LLignes(i).LE_CODE == leCode) index = i;
  if (Confirmer) {
    // A stored line that is reconciled, lettered, VAT-coded or validated in payments is named by its own warning.
    const bool oui = ecr > 0 && leCode > 0 && index >= 0 && LigneSensible(g.LLignes(index))
                         ? ConfirmerSuppressionLigne(g.LLignes(index), nullptr)
                         : KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer cette ligne d'écriture ?",
                                                   mtConfirmation, mbYesNo) == mrYes;
    if (!oui) return false;
  }
  // A line deleted stops the standard entry being followed.
  SetEcrType("");
  // The sheet moves on to the next row as the row goes: from an entry's last line (not the sheet's last row) it
  // comes back onto the entry, or onto the row before when the entry went with it.
  bool finDeFeuille = false, derniereDeLEcriture = false;
  {
    // Looks at the next row and comes back: once the row is deleted, there is no telling whether
    // the cursor left the entry.
    const TBookmark ici = f.GetBookmark();
    f.Next();
    finDeFeuille = f.Eof();
    derniereDeLEcriture = !finDeFeuille && f.FieldByName("ECR_CODE").AsInteger() != ecr;
    f.GotoBookmark(ici);
  }
  if (index >= 0) {
    // The visa reset is switched off while a new entry is deleted from, and put back to true at
    // the end, on the path of the exception as well.
    g.SetRazVisasRevCompte(!FModeAjoutEcr);
    try {
      g.SupprimerEnregLigne(index);
      // The entry's opening line has to have the order 0. Without its first line, 1 and 2 become 0
      // and 2: the gap does no harm to the sort.
      if (g.GetNbLignes() > 0 && index == 0) {
        TLigneEcriture premiere = g.LLignes(0);
        premiere.LE_ORDRE = 0;
        g.ModifierEnregLigne(0, premiere);
      }
      // Taking away the last line takes away the entry: the generator forgets it, and no entry is
      // current.
      if (g.GetNbLignes() == 0) {
        RazCompteurHT();
        FCleSepCre.erase(ecr);
        g.Annuler();
        FNumEcr = -1;
        FModeAjoutEcr = false;
      }
    } catch (...) {
      g.SetRazVisasRevCompte(true);
      throw;
    }
    g.SetRazVisasRevCompte(true);
  }
  // The row goes after the generator has let go of the line; if that fails, the exception leaves
  // the row in place.
  f.Delete();
  // The entry's first line carries its separator, with the order 0.
  if (g.GetNbLignes() > 0 && index == 0) {
    const TLigneEcriture premiere = g.LLignes(0);
    FCleSepCre[ecr] = premiere.LE_CODE;
    ModifierLignes(ecr, [&](TMemTable& t) { return t.FieldByName("LE_CODE").AsInteger() == premiere.LE_CODE; },
                   [](TMemTable& t) { t.FieldByName("LE_ORDRE").SetAsInteger(0); });
  }
  if (f.IsEmpty()) {
    FNumEcr = -1;
  } else if (!finDeFeuille) {
    const int32_t generateur = g.GetNbLignes() > 0 ? g.GetEcriture().ECR_CODE : -1;
    // Goes back one row when the deletion has carried the cursor into the next entry, so that the
    // user stays on the entry being worked on.
    if (derniereDeLEcriture || f.FieldByName("ECR_CODE").AsInteger() != generateur) {
      const bool actifs = FEvenementsActifs;
      FEvenementsActifs = false;
      f.Prior();
      FEvenementsActifs = actifs;
    }
  }
  CalculerTotauxEcriture(false);
  // Called directly, so that the row now reached becomes current even if scrolling is silenced.
  ApresDefilement();
  return true;
}

bool TSaisieEcrGrille::LigneSensible(const TLigneEcriture& Ligne) {
  // Reconciled, lettered, coded for VAT or validated in payments: deleting such a line upsets
  // something kept elsewhere, so a warning of its own replaces the plain question.
  return Ligne.LE_RAPP != 0 || !Trim(Ligne.LE_LET).empty() || !Trim(Ligne.TVA_CODE).empty() || Ligne.LE_VAL_ECR != 0;
}

std::string TSaisieEcrGrille::QuestionSuppressionEcritures(bool Plusieurs, bool Rapprochees, bool Lettrees, bool TVA,
                                                           bool Validees) {
  // The flags add up as 0 or 1: none gives the plain question, one its own full text, and two or
  // more a list.
  const int sortes = Rapprochees + Lettrees + TVA + Validees;
  if (sortes == 0)
    return Plusieurs ? "Etes-vous sûr de vouloir supprimer ces écritures ?"
                     : "Etes-vous sûr de vouloir supprimer cette écriture ?";
  const std::string fin = Plusieurs ? "\r\nEtes-vous sûr de vouloir supprimer ces écritures ?"
                                    : "\r\nEtes-vous sûr de vouloir supprimer cette écriture ?";
  if (sortes == 1) {
    if (Rapprochees)
      return (Plusieurs ? "ATTENTION : Ces écriture contiennent des lignes rapprochées. La suppression peut fausser le "
                          "rapprochement !"
                        : "ATTENTION : Cette écriture contient des lignes rapprochées. La suppression peut fausser le "
                          "rapprochement !") +
             fin;
    if (Lettrees)
      return (Plusieurs ? "ATTENTION : Ces écritures contiennent des lignes lettrées ! La suppression va supprimer le "
                          "lettrage !"
                        : "ATTENTION : Cette écriture contient des lignes lettrées ! La suppression va supprimer le "
                          "lettrage !") +
             fin;
    if (TVA)
      return (Plusieurs ? "ATTENTION : Ces écritures contiennent des lignes générées avec un code de TVA ! La "
                          "suppression peut fausser le contrôle de TVA ! "
                        : "ATTENTION : Cette écriture contient des lignes générées avec un code de TVA ! La "
                          "suppression peut fausser le contrôle de TVA ! ") +
             fin;
    return (Plusieurs ? "ATTENTION : Ces écritures ont été validées dans les réglements fournisseurs ou dans les "
                        "prélèvements clients ! La suppression peut \r\nfausser le suivi des réglements fournisseurs ou "
                        "des prélèvements clients ! "
                      : "ATTENTION : Cette écriture a été validée dans les réglements fournisseurs ou dans les "
                        "prélèvements clients ! La suppression peut \r\nfausser le suivi des réglements fournisseurs ou "
                        "des prélèvements clients ! ") +
           fin;
  }
  std::string q = std::string(Plusieurs ? "ATTENTION : Ces écritures contiennent des lignes :"
                                        : "ATTENTION : Cette écriture contient des lignes :") +
                  "\r\n";
  if (Rapprochees) q += "  - rapprochées\r\n";
  if (Lettrees) q += "  - lettrées\r\n";
  if (TVA) q += "  - générées avec un code de TVA\r\n";
  if (Validees) q += "  - validées dans les réglements fournisseurs ou dans les prélèvements clients\r\n";
  q += " La suppression peut fausser le suivi de ces éléments ! \r\n\r\nEtes-vous sûr de vouloir supprimer ";
  q += Plusieurs ? "les écritures ?" : "cette écriture ?";
  return q;
}

bool TSaisieEcrGrille::SupprimerEcriture() { return SupprimerEcritures({}); }

bool TSaisieEcrGrille::SupprimerEcritures(std::vector<int32_t> Selection) {
  TMemTable& f = *FFeuille;
  IGenererEcriture& g = *FGenererEcriture;
  if (!FColBloqueEcr.empty() || !f.Active() || f.IsEmpty() || f.State() != dsBrowse) return false;
  const int32_t courante = f.FieldByName("ECR_CODE").AsInteger();
  // An empty selection, or a single entry that is not the current one, means the current entry;
  // other entries are deleted only as part of a selection of several.
  if (Selection.empty() || (Selection.size() == 1 && Selection[0] != courante)) Selection = {courante};
  const bool plusieurs = Selection.size() > 1;
  // The entries are examined through the generator: an unbalanced entry held there would be lost.
  const bool autres = plusieurs || Selection[0] != FNumEcr;
  if (autres && g.GetNbLignes() > 0 && g.GetSolde() != Currency()) {
    ControlerEquilibre();
    return false;
  }
  if (RefusModifEcritureEIC(f.FieldByName("ECR_EIC").AsInteger())) return false;
  bool rapp = false, let = false, tva = false, val = false;
  int32_t lignes = 0;
  auto examiner = [&] {
    lignes += std::max(g.GetNbLignes(), 0);
    for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
      const TLigneEcriture l = g.LLignes(i);
      rapp = rapp || l.LE_RAPP != 0;
      let = let || !Trim(l.LE_LET).empty();
      tva = tva || !Trim(l.TVA_CODE).empty();
      val = val || l.LE_VAL_ECR != 0;
    }
  };
  for (const int32_t ecr : Selection) {
    if (ecr == FNumEcr && ecr < 0) {
      examiner();  // the new entry the generator holds
    } else if (ecr > 0 || ecr < -1) {
      // Enough of each entry is loaded to know what its lines carry. This replaces what the
      // generator held, which is why "rendre" is needed when the user says no.
      g.ChargerEcriturePartiel(ecr, ecr < -1);
      examiner();
    }
  }
  // The generator is given back the current entry, whatever the answers.
  auto rendre = [&] {
    if (FNumEcr > 0 || FNumEcr < -1) g.ChargerEcriture(FNumEcr, FNumEcr < -1);
  };
  // Two confirmations are needed, and the second is asked only after a yes to the first.
  if (KelMessageDlg::Afficher(QuestionSuppressionEcritures(plusieurs, rapp, let, tva, val), mtWarning, mbYesNo) !=
          mrYes ||
      KelMessageDlg::Afficher(plusieurs ? "ATTENTION ! Cette opération va supprimer l'ensemble des bordereaux ou/et "
                                          "des pièces !"
                                        : "ATTENTION ! Cette opération va supprimer l'ensemble du bordereau ou de la "
                                          "pièce !",
                              mtWarning, mbOKCancel) != mrOk) {
    rendre();
    return false;
  }
  SetEcrType("");
  const bool actifs = FEvenementsActifs;
  FEvenementsActifs = false;
  bool supprimee = false;
  // The progress of the lines deleted: at once for several entries, once it lasts for one.
  FDebutTraitement = std::chrono::steady_clock::now();
  FPositionProgression = 0;
  FMaxProgression = lignes;
  const TProgressionSuppression progression = [this, plusieurs](int32_t, int32_t) { Progresser(plusieurs); };
  try {
    for (const int32_t ecr : Selection) {
      // A new entry never stored has nothing in the base: the generator forgets it.
      TErreurEcriture code = eeOk;
      // The name is qualified because this class has a method of the same name. A stored entry is
      // deleted in the base, the new one is dropped by the generator, and a temporary one that is
      // not current is passed over.
      if (ecr > 0)
        code = kel::SupprimerEcriture(ecr, false, true, progression, true, false, true, false);
      else if (ecr == FNumEcr)
        g.Annuler();
      else
        continue;
      // Refused by the generator (its own message shown): that entry's rows stay, the next one is deleted.
      if (code != eeOk) continue;
      supprimee = true;
      // The row to come back to: the first of another entry after the current row, else before it.
      int32_t cibleEcr = -1, cibleOrdre = 0;
      bool cible = false;
      // Notes entry and order instead of a bookmark, as the rows around are about to disappear.
      auto retenir = [&] {
        cible = f.FieldByName("ECR_CODE").AsInteger() != ecr;
        if (!cible) return false;
        cibleEcr = f.FieldByName("ECR_CODE").AsInteger();
        cibleOrdre = f.FieldByName("LE_ORDRE").AsInteger();
        return true;
      };
      const TBookmark ici = f.GetBookmark();
      for (; !f.Eof(); f.Next())
        if (retenir()) break;
      if (!cible) {
        f.GotoBookmark(ici);
        for (; !retenir() && !f.Bof();) f.Prior();
      }
      // Delete already moves on to the following row, so Next is called only when a row is kept;
      // calling it each time would skip rows.
      for (f.First(); !f.Eof();)
        if (f.FieldByName("ECR_CODE").AsInteger() == ecr)
          f.Delete();
        else
          f.Next();
      FCleSepCre.erase(ecr);
      if (ecr == FNumEcr) LibererEcritureCourante();
      if (cible) {
        // Looks for the noted row again, or a later one of the same entry; if there is none, any
        // row of that entry will do.
        f.First();
        for (; !f.Eof(); f.Next())
          if (f.FieldByName("ECR_CODE").AsInteger() == cibleEcr && f.FieldByName("LE_ORDRE").AsInteger() >= cibleOrdre)
            break;
        if (f.Eof()) f.Locate("ECR_CODE", {Variant(static_cast<int64_t>(cibleEcr))}, 0);
      }
    }
  } catch (...) {
    FEvenementsActifs = actifs;
    FinProgression();
    throw;
  }
  FEvenementsActifs = actifs;
  FinProgression();
  // The current entry is forgotten; the row reached makes its own entry current.
  FNumEcr = -1;
  FLeOrdre = -1;
  FModeAjoutEcr = false;
  // The generator is emptied after FNumEcr was reset, so ApresDefilement at the end loads the
  // entry of the row reached as if it were the first.
  g.ReinitialiserCache(false);
  CalculerTotauxEcriture(false);
  AppliquerOrdreTri();
  ApresDefilement();
  // True as soon as one entry was deleted, even if others in the selection were refused.
  return supprimee;
}

// ---- Row states ----------------------------------------------------------------------------------------------------

TDateTime TSaisieEcrGrille::DateLigne() {
  TMemTable& f = *FFeuille;
  TDateTime d;
  // The zero date is returned both for an empty sheet and for a day the month does not have; the
  // row tests below read it as "not concerned".
  if (!f.Active() || f.IsEmpty()) return TDateTime();
  if (!TryEncodeDate(f.FieldByName("ECR_ANNEE").AsInteger(), f.FieldByName("ECR_MOIS").AsInteger(),
                     f.FieldByName("LE_JOUR").AsInteger(), d))
    return TDateTime();
  return d;
}

bool TSaisieEcrGrille::LigneEditionDefinitive() {
  const TDateTime d = DateLigne();
  // The day of the final edition is included: an edition up to 31/03 also locks a line of 31/03.
  return DateValide(d) && DateValide(FReglages.DateEditionDef) && d <= FReglages.DateEditionDef;
}

bool TSaisieEcrGrille::LigneBloqueeEntreprise() {
  const TDateTime d = DateLigne();
  // Both the setting and a date are needed, as the date can remain while the block is switched
  // off.
  return DateValide(d) && FReglages.BlocageEntreprise && DateValide(FReglages.DateBlocageEntreprise) &&
         d <= FReglages.DateBlocageEntreprise;
}

bool TSaisieEcrGrille::LigneJournalBloque() {
  const TDateTime d = DateLigne();
  if (!DateValide(d)) return false;
  TField& bloq = FFeuille->FieldByName("JNL_DATE_BLOQ");
  // Reads the date from the row and not from the current journal, so it holds when rows of several
  // journals are shown.
  return !bloq.IsNull() && DateValide(bloq.AsDateTime()) && d <= bloq.AsDateTime();
}

bool TSaisieEcrGrille::LigneBloquee() {
  // A row without a usable date is not tested further, since the locks are all judged together
  // with the date.
  if (!DateValide(DateLigne())) return false;
  return LigneJournalBloque() || !Trim(FFeuille->FieldByName("ECR_COL_BLOQUE").AsString()).empty() ||
         LigneEditionDefinitive() || LigneBloqueeEntreprise();
}

bool TSaisieEcrGrille::EcritureValidee() {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return false;
  TField& v = f.FieldByName("ECR_DATE_VAL");
  return !v.IsNull() && DateValide(v.AsDateTime());
}

bool TSaisieEcrGrille::LigneCompteSupervise() {
  const TDateTime d = DateLigne();
  const std::string compte = Trim(FFeuille->FieldByName("CPT_CODE").AsString());
  // Supervision stops at the revision date when there is one: later lines are free. Past the end
  // of the exercise, the account's supervision for the next one is asked instead.
  if (!DateValide(d) || compte.empty() || (DateValide(FReglages.DateRevision) && d > FReglages.DateRevision)) return false;
  return DateValide(FReglages.FinExercice) && d > FReglages.FinExercice ? CompteSuperviseNp1(compte)
                                                                        : CompteSupervise(compte);
}

bool TSaisieEcrGrille::LigneModifiable() {
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty()) return false;
  // Gathers the right to correct, the locks and the validation for an existing row;
  // ApresDefilement adds the other session's lock and lets new entries through without it.
  return f.FieldByName("TMP_MODIF_POSSIBLE").AsBoolean() && !LigneBloquee() && !EcritureValidee();
}

}  // namespace kel
