// The current context: each getter reads its value where it lives at the moment of the call (see the header).
#include "dossier/context/ContexteDossier.h"

#include <cstdlib>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/engines/KELFonctionsSQLite.h"
#include "data/memtable/MemTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

// The only state set from outside: borrowed table pointers, which this file neither opens nor
// frees, and an optional replacement for the document management test. Everything else is read
// from the commons data module at each call.
struct TEtatContexte {
  TTablesDossier Tables;
  std::function<bool(const std::string&, const std::string&)> ForcerCodeCabinetGED;
};

// A function-local static is built on first use, so a module may register its tables or its
// function during start-up without depending on the initialisation order of the source files.
TEtatContexte& EtatContexte() {
  static TEtatContexte etat;
  return etat;
}

const TEnregDossier& Dossier() { return DataModuleBDDCommun().EnregDossier(); }
const TEnregCabinet& Cabinet() { return DataModuleBDDCommun().EnregCabinet(); }

using outils_dossier::Parametre;
// Both accessors go through TableContexte, so a commons table that is null or closed raises
// EDatabaseError here rather than failing at the field access.
TMemTable& TableDOSSIER() { return TableContexte(DataModuleBDDCommun().TableDOSSIER()); }
TMemTable& TableCABINET() { return TableContexte(DataModuleBDDCommun().TableCABINET()); }

// Moves the current row of the shared commons table. Callers read their fields straight after a
// true result, because another lookup in between would change the row they read.
bool LocaliserDossier(const std::string& CodeCab, const std::string& CodeDos) {
  return TableDOSSIER().FindKey({CodeCab, CodeDos});
}

// Title and name, then the first name of a natural person, as NomDossier composes them.
std::string ComposerNom(const std::string& Titre, const std::string& RaisonSociale, bool Morale,
                        const std::string& Prenom) {
  const std::string titre = Trim(Titre);
  std::string nom = titre.empty() ? Trim(RaisonSociale) : titre + " " + Trim(RaisonSociale);
  if (!Morale) nom += " " + Trim(Prenom);
  return nom;
}

// True for an empty string too, so a caller must check the length itself, as SirenValide does
// first.
bool EstChiffres(const std::string& S) {
  for (char c : S)
    if (c < '0' || c > '9') return false;
  return true;
}

// The per-user data folder that stands for %APPDATA%.
std::string RepertoireAppData() {
  // A relative XDG_DATA_HOME is ignored, and the folder then falls back to the one under HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.local/share";
}

// Every "%appdata%" (any case) replaced by the folder.
std::string RemplacerAppData(const std::string& Chemin) {
  static const std::string motif = "%appdata%";
  const std::string dossier = RepertoireAppData();
  std::string r;
  // The placeholder is searched in the lower-cased copy but the pieces are cut from Chemin, so
  // both strings must keep the same byte positions.
  const std::string minuscules = LowerCase(Chemin);
  size_t debut = 0;
  for (size_t p = minuscules.find(motif); p != std::string::npos; p = minuscules.find(motif, debut)) {
    r += Chemin.substr(debut, p - debut) + dossier;
    // The search resumes after the nine characters of the placeholder in the source path. The
    // inserted folder is not scanned again, so a folder that itself contains the placeholder
    // cannot cause an endless loop. "%AppData%/x" gives the folder, then "/x".
    debut = p + motif.size();
  }
  return r + Chemin.substr(debut);
}

// The month length comes from the year as well, so 15/02/2024 gives 29/02/2024 and 15/02/2023
// gives 28/02/2023.
TDateTime DernierJourDuMois(TDateTime D) {
  int a, m, j;
  DecodeDate(D, a, m, j);
  return EncodeDate(a, m, DaysInAMonth(a, m));
}

}  // namespace

// Replaces the three pointers together. Passing a default TTablesDossier withdraws them all, which
// a lender must do before its tables are destroyed, since later getters would follow the old
// pointers.
void DefinirTablesDossier(const TTablesDossier& Tables) { EtatContexte().Tables = Tables; }
const TTablesDossier& TablesDossier() { return EtatContexte().Tables; }

TMemTable& TableContexte(TMemTable* Table) {
  // A table that was not lent is reported like a closed one, so callers have a single error to
  // handle for both cases.
  if (Table == nullptr) throw EDatabaseError("Impossible d'effectuer cette opération sur un ensemble de données fermé");
  Table->CheckActive();
  return *Table;
}

// An empty function restores the default, because IdentifiantDossierGED tests it before calling
// it.
void DefinirForcerCodeCabinetGED(std::function<bool(const std::string&, const std::string&)> Fonction) {
  EtatContexte().ForcerCodeCabinetGED = std::move(Fonction);
}

// ---- Identity -------------------------------------------------------------------------------------------------

std::string CodeDossierEnCours() { return Dossier().DOS_CODE; }
bool DossierOuvert() { return !CodeDossierEnCours().empty(); }
std::string CodeCabinetEnCours() { return Cabinet().CAB_CODE; }
bool CabinetOuvert() { return !CodeCabinetEnCours().empty(); }
std::string RaisonSocialeCabinet() { return Cabinet().CAB_RS; }
std::string CodeCollaborateur() { return DataModuleBDDCommun().Collaborateur(); }
std::string PlanReferenceDossier() { return Dossier().PR_CODE; }
char ImpositionDossier() { return DossierOuvert() ? Dossier().DOS_IMP : '\0'; }
std::string RegimeFiscalDossier() { return Dossier().DOS_REG_FISC; }
std::string RegimeDossier() { return Dossier().DOS_REG; }

bool EstFilialeGroupe() { return DossierOuvert() && Dossier().DOS_GRP_TYPE == 'F'; }
bool EstFilialeIntegree() { return EstFilialeGroupe() && !Dossier().DOS_GRP_NON_INTEGRE_FISC; }
bool EstMereGroupe() { return DossierOuvert() && Dossier().DOS_GRP_TYPE == 'M'; }
bool EstMereIntegree() { return EstMereGroupe() && !Dossier().DOS_GRP_NON_INTEGRE_FISC; }
bool EstMereGroupeTypeAU() {
  return EstMereGroupe() && (Dossier().DOS_TYPE_AU == "A" || Dossier().DOS_TYPE_AU == "M");
}

std::string NomDossier() {
  if (!DossierOuvert()) return std::string();
  const TEnregDossier& d = Dossier();
  return ComposerNom(d.DOS_TITRE, d.DOS_RS, d.DOS_MORALE, d.DOS_PRENOM);
}

// Unlike NomDossier, the first name of a natural person comes before the name. The outer Trim
// removes the leading blank left by an empty title.
std::string NomCompletDossier() {
  if (!DossierOuvert()) return std::string();
  const TEnregDossier& d = Dossier();
  if (d.DOS_MORALE) return Trim(Trim(d.DOS_TITRE) + " " + Trim(d.DOS_RS));
  return Trim(Trim(d.DOS_TITRE) + " " + Trim(d.DOS_PRENOM) + " " + Trim(d.DOS_RS));
}

std::string TitreDossier() { return Trim(Dossier().DOS_TITRE); }

std::string NomDossierCode(const std::string& CodeCab, const std::string& CodeDos) {
  if (!LocaliserDossier(CodeCab, CodeDos)) return std::string();
  const TMemTable& t = TableDOSSIER();
  return ComposerNom(t.FieldByName("DOS_TITRE").AsString(), t.FieldByName("DOS_RS").AsString(),
                     t.FieldByName("DOS_MORALE").AsBoolean(), t.FieldByName("DOS_PRENOM").AsString());
}

std::string IdentifiantDossierGED() {
  // Blanks alone count as no address code, but a code that is set is returned exactly as stored,
  // without trimming.
  const std::string adresse = Dossier().ADR_CODE;
  if (!Trim(adresse).empty()) return adresse;
  const auto& forcer = EtatContexte().ForcerCodeCabinetGED;
  const bool forcerCode = forcer ? forcer(CodeCabinetEnCours(), CodeDossierEnCours())
                                 : ForcerCodeCabinetGED(CodeCabinetEnCours(), CodeDossierEnCours());
  if (forcerCode) return RepertoireDossierEnCours();
  return CodeDossierEnCours();
}

std::string EmailDossier() {
  if (!DossierOuvert()) return std::string();
  if (!LocaliserDossier(CodeCabinetEnCours(), CodeDossierEnCours()))
    throw EGestion(Format("Dossier \"%s\" non trouvé !", CodeDossierEnCours()));
  const TMemTable& t = TableDOSSIER();
  // The payroll address has priority only when the running application set contains aPaie. When it
  // is empty, the general address is returned instead.
  if (AppliEnCours().count(aPaie) != 0) {
    const std::string paie = t.FieldByName("DOS_ADR_EMAIL_PAIE").AsString();
    if (!paie.empty()) return paie;
  }
  return t.FieldByName("DOS_ADR_EMAIL").AsString();
}

std::string EmailCabinet() {
  if (!DossierOuvert()) return std::string();
  TMemTable& t = TableCABINET();
  if (!t.FindKey({CodeCabinetEnCours()}))
    throw EGestion(Format("Cabinet \"%s\" non trouvé !", CodeCabinetEnCours()));
  return t.FieldByName("CAB_ADR_EMAIL").AsString();
}

// Luhn test: every second digit is doubled, and 9 is taken off a result above 9, which equals
// adding its two digits. For 123456782 the terms are 1, 4, 3, 8, 5, 3, 7, 7 and 2; their sum is
// 40, so it is valid. Nine zeros also pass, with a sum of 0.
bool SirenValide(const std::string& S) {
  if (S.size() != 9 || !EstChiffres(S)) return false;
  int somme = 0;
  for (size_t i = 0; i < S.size(); ++i) {
    int chiffre = S[i] - '0';
    // Positions 2, 4, 6 and 8 counted from 1.
    if (i % 2 == 1) {
      chiffre *= 2;
      if (chiffre > 9) chiffre -= 9;
    }
    somme += chiffre;
  }
  return somme % 10 == 0;
}

std::string NumeroTVAIntracom(const std::string& Siren, int32_t Cle) {
  int32_t cle = Cle;
  // A non-zero Cle is used as given, without checking Siren. SirenValide runs before the
  // conversion, so stoll only receives nine digits. For 123456782 the remainder by 97 is 32, then
  // 12 + 96 = 108, and 108 modulo 97 is 11, giving "FR11123456782".
  if (cle == 0 && SirenValide(Siren)) cle = static_cast<int32_t>((12 + 3 * (std::stoll(Siren) % 97)) % 97);
  return Format("FR%.2d", static_cast<int>(cle)) + Siren;
}

// ---- Folders ----------------------------------------------------------------------------------------------

std::string NomRepertoireDossier(const std::string& CodeCab, const std::string& CodeDos) {
  // The length is counted in characters, not bytes, so a single accented letter is still a
  // one-character firm code. "A" and "0012" give "A0012", while "AB" and "0012" give "AB 0012".
  return utf8::Longueur(CodeCab) == 1 ? CodeCab + CodeDos : CodeCab + " " + CodeDos;
}

std::string RepertoireDossierEnCours() { return NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()); }

std::string RepDossierCompta() {
  const std::string chemin = ParametrageCommun().RepCompta + "/" + RepertoireDossierEnCours();
  const std::string normalise = KELFichier::NormaliserSeparateurs(chemin);
  // The normalised path is used only when the placeholder and its separator are found. Any other
  // path is returned as configured, with its separators untouched.
  if (KELChaine::PosIgnoreCase("%AppData%/", normalise) == 0) return chemin;
  return RemplacerAppData(normalise);
}

std::string RepDossierPaie(const std::string& CodeCab, const std::string& CodeDos) {
  // Comparing the two emptiness tests refuses exactly the case of one code without the other.
  // After it, testing CodeCab alone is enough to choose between the open dossier and the given
  // one.
  if (CodeCab.empty() != CodeDos.empty())
    throw EGestion(
        "RepDossierPaie() : Si le code cabinet ou dossier est donné, alors les deux paramètres doivent l'être");
  // On an empty payroll folder the path would name a folder at the root of the disk.
  if (Trim(ParametrageCommun().RepPaie).empty())
    throw EGestion("Le répertoire des dossiers de paie n'est pas renseigné dans la configuration !");
  const std::string dossier = CodeCab.empty() ? RepertoireDossierEnCours() : NomRepertoireDossier(CodeCab, CodeDos);
  return ParametrageCommun().RepPaie + "/" + dossier;
}

std::string CheminBaseTemp() { return DataModuleBDDCommun().ObtenirFicBaseTemp(); }

// ---- Exercise calendar ----------------------------------------------------------------------------------

TDateTime DebutExercice() { return Dossier().DOS_DEB_EX0; }
TDateTime FinExercice() { return Dossier().DOS_FIN_EX0; }

std::vector<int32_t> AnneesExerciceEtSuivante() {
  std::vector<int32_t> annees;
  // For an exercise from 01/07/2024 to 30/06/2025 the list is 2024, 2025 and 2026.
  const int32_t derniere = KELDateHeure::Annee(FinExercice()) + 1;
  for (int32_t a = KELDateHeure::Annee(DebutExercice()); a <= derniere; ++a) annees.push_back(a);
  return annees;
}

TDateTime DebutExerciceNMoins(int32_t i) {
  if (i == 0) return DebutExercice();
  // PARAMETRE is asked only for columns 1 to 9. Any other index returns 0 before a column name is
  // built, and N itself does not need PARAMETRE at all.
  if (i < 1 || i > 9) return 0;
  return Parametre().FieldByName("PAR_DEB_EX" + std::to_string(i)).AsDateTime();
}

TDateTime FinExerciceNMoins(int32_t i) {
  if (i == 0) return FinExercice();
  // No column beyond N-9: no exercise, as for the start.
  if (i < 1 || i > 9) return 0;
  return Parametre().FieldByName("PAR_FIN_EX" + std::to_string(i)).AsDateTime();
}

TDateTime DebutExerciceNPlus(int32_t n) {
  if (n == 0) return DebutExercice();
  const TDateTime debut = DebutExercice();
  int a, m, j;
  DecodeDate(debut, a, m, j);
  // The start can simply move by whole years when N covers twelve months and begins on the first
  // of a month. Otherwise N+1 is anchored on the end of N: for 15/03/2024 to 31/12/2024, N+1
  // starts on 01/01/2025 and N+2 on 01/01/2026.
  if (NbMoisEntre(FinExercice(), debut) == 12 && j == 1) return KELDateHeure::DatePlusNAnnee(debut, n);
  // A first exercise of another length: N+1 starts the day after N, the later ones a year apart.
  const TDateTime debutN1 = FinExercice() + 1;
  if (n == 1) return debutN1;
  return KELDateHeure::DatePlusNAnnee(debutN1, n - 1);
}

TDateTime FinExerciceNPlus(int32_t n) {
  if (n == 0) return FinExercice();
  // Asked at every entry for the same end: the last date computed is given again for the same end and years.
  struct TDernier {
    TDateTime Fin = 0;
    int32_t Annees = 0;
    TDateTime Resultat = 0;
  };
  thread_local TDernier dernier;
  const TDateTime fin = FinExercice();
  // The end date is part of the key, so a change of dossier or exercise recomputes the result. The
  // initial Annees of 0 cannot match, since n = 0 has already returned, so the first call always
  // computes.
  if (dernier.Annees != n || dernier.Fin != fin) {
    const TDateTime resultat = KELDateHeure::DatePlusNAnnee(fin, n);
    dernier = {fin, n, resultat};
  }
  return dernier.Resultat;
}

int32_t IndiceExerciceDate(TDateTime D) {
  if (D == 0) return -1;
  if (D >= DebutExercice()) return 0;
  // An exercise that is not set has 0 for both bounds and cannot contain the date, because 0 was
  // turned away above.
  for (int32_t i = 1; i <= 9; ++i)
    if (DebutExerciceNMoins(i) <= D && D <= FinExerciceNMoins(i)) return i;
  return -1;
}

void RemplirPeriodesExercices(TPeriodes& P) {
  for (int32_t i = 0; i < 5; ++i) P[i] = TPeriode{DebutExerciceNMoins(i), FinExerciceNMoins(i)};
}

void RemplirPeriodesRevision(TPeriodes& P) {
  const TDateTime r = DateRevision();
  int32_t premier;  // the exercise in P[1]
  // With N as the year 2024, a revision date of 31/03/2025 gives 01/01/2025 to 31/03/2025, then
  // 2024 back to 2021. A date of 30/06/2024 gives 01/01/2024 to 30/06/2024, then 2023 back to
  // 2020, since N is already represented by its situation. A date on the end of N, before its
  // start or not set gives the plain exercises.
  if (FinExercice() < r) {
    P[0] = TPeriode{FinExercice() + 1, r};
    premier = 0;
  } else if (r >= DebutExercice() && FinExercice() > r) {
    P[0] = TPeriode{DebutExercice(), r};
    premier = 1;
  } else {
    RemplirPeriodesExercices(P);
    return;
  }
  for (int32_t k = 1; k < 5; ++k)
    P[k] = TPeriode{DebutExerciceNMoins(premier + k - 1), FinExerciceNMoins(premier + k - 1)};
}

int32_t NaturePeriode(const TPeriode& P) {
  if (P.Deb == DebutExercice()) return P.Fin == FinExercice() ? 0 : 1;
  if (P.Deb == FinExercice() + 1) return 6;
  // 2 is provisional: the loop replaces it when an exercise starts on the same day, and a
  // remaining 2 becomes 5 if the period begins before N. With calendar years and N = 2024,
  // 01/01/2023 to 30/06/2023 gives 3, the whole of 2023 gives 4, and a period from 01/02/2023
  // gives 5.
  int32_t nature = 2;
  for (int32_t i = 1; i <= 9; ++i)
    if (DebutExerciceNMoins(i) == P.Deb) nature = P.Fin == FinExerciceNMoins(i) ? 4 : 3;
  if (nature == 2 && P.Deb < DebutExercice()) return 5;
  return nature;
}

// The pointer is returned unchecked and may be null or closed. Callers must test it or pass it
// through TableContexte.
TMemTable* TableDatesExercice(bool DuDossier, std::string& Prefixe) {
  if (DuDossier) {
    Prefixe = "PAR";
    return TablesDossier().PARAMETRE;
  }
  Prefixe = "DOS";
  return DataModuleBDDCommun().TableDOSSIER();
}

TDateTime DateFinDerniereArchive() {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT MAX(DateSerial([ARC_ANNEE],[ARC_MOIS],1)) AS MARC_DATE FROM ARCHIVAGE");
  // The file engines bring a computed date back as their stored text ("yyyy-mm-dd hh:nn:ss", empty for
  // the NULL of MAX over no row) rather than as a date column.
  TDateTime archive = 0;
  if (!requete->IsEmpty()) {
    const TField& champ = requete->FieldByName("MARC_DATE");
    if (champ.DataType() == ftDate || champ.DataType() == ftDateTime)
      archive = champ.AsDateTime();
    else if (!KELFonctionsSQLite::LireDateHeure(champ.AsString(), archive))
      archive = 0;
  }
  // Without any archive the date is still 0, so this branch also covers that case: an exercise
  // starting on 01/01/2024 gives 31/12/2023.
  if (DebutExercice() > archive) return DernierJourDuMois(KELDateHeure::DatePlusNMois(DebutExercice(), -1));
  return DernierJourDuMois(archive);
}

// ---- Currency ---------------------------------------------------------------------------------------------

char MonnaieDossier() { return Dossier().DOS_MON_EX0; }

char MonnaieExercice(int32_t i) {
  // The start date is tested first, so an index outside 0 to 9, whose start is 0, gives the
  // dossier's currency without asking for a column that does not exist.
  if (i == 0 || DebutExerciceNMoins(i) == 0) return MonnaieDossier();
  const std::string lettre = Parametre().FieldByName("PAR_MON_EX" + std::to_string(i)).AsString();
  return lettre.empty() ? MonnaieDossier() : lettre[0];
}

char MonnaieExerciceDate(TDateTime D) {
  for (int32_t i = 1; i <= 9; ++i)
    if (DebutExerciceNMoins(i) <= D && D <= FinExerciceNMoins(i)) return MonnaieExercice(i);
  return MonnaieDossier();
}

// ---- Revision, locks and definitive editions -------------------------------------------------------------------

TDateTime DateRevision() {
  // The column object is kept between calls, but the table is fetched and its value read each
  // time, so a changed revision date is seen at once.
  thread_local outils_dossier::TColonne colonne("PAR_REV_DATE");
  return colonne.De(Parametre()).AsDateTime();
}
std::string JournalRevision() { return Parametre().FieldByName("PAR_REV_JNL").AsString(); }
TDateTime DateEditionDefinitive() {
  thread_local outils_dossier::TColonne colonne("PAR_ED_DEF");
  return colonne.De(Parametre()).AsDateTime();
}

TDateTime DateBlocageEntreprise() {
  TMemTable* t = TablesDossier().PARAMETRE;
  // Returning 0 instead of raising lets BlocageEntrepriseActif be asked while no accounting table
  // is lent or open.
  if (t == nullptr || !t->Active()) return 0;
  thread_local outils_dossier::TColonne colonne("PAR_DATE_BLOC_ENT");
  return colonne.De(*t).AsDateTime();
}

namespace {
bool LiaisonJafo = false;
}
bool LiaisonJafoActive() { return LiaisonJafo; }
void DefinirLiaisonJafoActive(bool Active) { LiaisonJafo = Active; }

bool BlocageEntrepriseActif() { return DataModuleBDDCommun().ModeAccesClient() && DateBlocageEntreprise() != 0; }

bool EstSituationIntermediaire() {
  const TDateTime r = DateRevision();
  // A date after the end of N also counts as intermediate; only the exact end does not. An unset
  // date is 0, before the start of N, and gives false.
  return DebutExercice() <= r && r != FinExercice();
}

bool RevisionApresFinExercice() { return DateRevision() > FinExercice(); }

std::string LibellePeriodeTraitement() {
  const TDateTime r = DateRevision();
  // No revision date set: the period worked on is the whole exercise.
  if (r == 0 || r == FinExercice())
    return Format("Exercice du %s au %s", KELFormater::Date(DebutExercice()), KELFormater::Date(FinExercice()));
  if (RevisionApresFinExercice())
    return Format("Situation du %s au %s", KELFormater::Date(FinExercice() + 1), KELFormater::Date(r));
  return Format("Situation du %s au %s", KELFormater::Date(DebutExercice()), KELFormater::Date(r));
}

bool VerifierParametresRevision() {
  // The revision settings are reached from the revision balance in the accounting program, from the dossier's
  // card elsewhere.
  const std::string aide =
      ProgrammeSuiteEnCours() == TProgrammeSuite::Compta
          ? "Voir les paramètres de la révision, bouton \"Initialisation\" au niveau de la révision balance !"
          : "Voir les paramètres du dossier, bouton \"paramètres\" au niveau de la fiche dossier !";
  const TDateTime r = DateRevision();
  if (r != 0 && !JournalRevision().empty()) {
    // The comparison is strict: a revision date equal to the first day of the exercise is refused
    // with the warning below.
    if (DebutExercice() < r) return true;
    KelMessageDlg::Afficher(
        Format("Vous ne pouvez pas utiliser cette fonction car la date de révision (%s) doit être située après "
               "la date de début d'exercice (%s) !",
               KELFormater::Date(r), KELFormater::Date(DebutExercice())) +
            "\r\n" + aide,
        mtWarning, mbOKSeul);
    return false;
  }
  KelMessageDlg::Afficher(
      "Avant d'utiliser cette fonction, vous devez renseigner le journal et la date de révision !\r\n" + aide,
      mtWarning, mbOKSeul);
  return false;
}

bool VerifierDossierNonBloque(bool Compta, bool Afficher) {
  if (!DossierOuvert()) return true;
  // Accounting and payroll have separate lock values, and any non-zero one refuses the function.
  // Without an open dossier there is nothing to lock, so the answer above is true.
  const int32_t blocage = Compta ? Dossier().DOS_BLOQUE : Dossier().DOS_BLOQUE_PAIE;
  if (blocage == 0) return true;
  if (Afficher)
    KelMessageDlg::Afficher("Fonction ne pouvant être utilisée dans le cadre d'un blocage partiel du dossier !",
                            mtWarning, mbOKSeul);
  return false;
}

}  // namespace kel
