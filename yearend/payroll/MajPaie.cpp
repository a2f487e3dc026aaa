/*
 * Carries payroll settings changes from the MAJ_PAIE table into a firm's DB_C_PAIE database
 * through a text file of seven fields per line, separated by semicolons. TImportationSeqRub
 * produces that file from the table or from a fixed-width file, and can also load it back into the
 * table. TMajPaie::MettreAJour compares the two version numbers, has the newer changes exported,
 * copies the database aside, applies the lines in file order and then records the new version.
 * Each line's domain becomes a letter that picks the handler, and the handlers fill report lists
 * that Rapport shows at the end. Line order matters throughout, because several handlers look at
 * rows that earlier lines added or removed.
 */
#include "yearend/payroll/MajPaie.h"

#include <algorithm>
#include <exception>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/PagesCode.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// Text, boolean and date literals in this code are written in the Jet dialect through this one
// instance.
const KELValSQL& SqlMaj() { return KELValSQLJet::Instance(); }
std::string Txt(const std::string& Valeur) { return SqlMaj().Texte(Valeur); }

// Runs Travail under the wait window A (its text, a bar of Max steps); a failure leaves the window and goes on
// to the caller as it came.
template <class F>
void SousAttente(TAttente& A, const std::string& Texte, int Max, F&& Travail) {
  // Travail runs inside A.Executer(), so an exception is parked in echec and rethrown once the
  // window has returned, rather than travelling through the window's own code.
  std::exception_ptr echec;
  A.SetValeurMax(Max);
  A.SetPosition(0);
  A.SetTexte(Texte);
  A.SurTraitement = [&Travail, &echec](TAttente*) {
    try {
      Travail();
    } catch (...) {
      echec = std::current_exception();
    }
  };
  A.Executer();
  // The handler holds references to Travail and echec, which die with this call, so it must not
  // stay attached to a window that outlives them.
  A.SurTraitement = nullptr;
  if (echec) std::rethrow_exception(echec);
}

// The path is fixed, so the exporter and the update run agree on the same file by default, and
// each new export replaces the previous one.
std::string CheminSeqRub() { return (fs::path(ParametrageCommun().RepTemporaire) / "SeqRub.mjp").string(); }

// One row is enough to answer true; the selected columns are never read.
bool Existe(const std::string& Alias, const std::string& Sql) { return !KELBdd::CreerRequete(Alias, Sql)->Eof(); }
void Executer(const std::string& Sql) { KELBdd::ExecuterSQL("DB_C_PAIE", Sql); }

// The element I (from 1) of a values field; empty past its end.
std::string Element(const std::vector<std::string>& Elements, size_t I) {
  return I >= 1 && I <= Elements.size() ? Elements[I - 1] : std::string();
}

// A number of an update line: blanks ignored; EConvertError when what is left is not an integer.
int32_t Entier(const std::string& Texte) {
  // Blanks inside the number go too, not just those at the ends: "1 234" is read as 1234. A text
  // of blanks alone becomes empty and fails, which is why optional operands go through
  // EntierOuZero.
  std::string t;
  for (char c : Texte)
    if (c != ' ') t += c;
  return StrToInt(t);
}
// An operand of a rubric line: blank is none (0).
int32_t EntierOuZero(const std::string& Texte) { return Trim(Texte).empty() ? 0 : Entier(Texte); }

// The value 1..N of a numbered list; empty outside it, blank or not a number.
std::string ParNumero(const std::string& Texte, std::initializer_list<const char*> Liste) {
  int32_t n = 0;
  // The list counts from 1: with {"ADD", "SOU", "DIV"}, "3" gives "DIV", while "0", "4" and "x"
  // give an empty string instead of an error.
  if (!TryStrToInt(Trim(Texte), n) || n < 1 || n > static_cast<int32_t>(Liste.size())) return "";
  return *(Liste.begin() + (n - 1));
}

// A rubric counts as known when either database holds it, so a line may refer to one the firm has
// not received. TraiterRubrique needs the row in the firm's own table and queries that directly.
bool RubriqueExiste(int32_t Rubrique) {
  const std::string sql = Format("SELECT RUB_CODE FROM RUBRIQUE WHERE RUB_CODE = %d", Rubrique);
  return Existe("DB_C_PAIEVR", sql) || Existe("DB_C_PAIE", sql);
}

// A fund the firm's TYPE_BORDEREAU lacks is added, with its code only.
void AjouterTypeBordereau(const std::string& TbCode) {
  // A blank code means no fund, and must not create a blank row in TYPE_BORDEREAU.
  if (Trim(TbCode).empty()) return;
  if (!Existe("DB_C_PAIE", "SELECT TB_CODE FROM TYPE_BORDEREAU WHERE TB_CODE = " + Txt(TbCode)))
    Executer("INSERT INTO TYPE_BORDEREAU (TB_CODE) VALUES (" + Txt(TbCode) + ")");
}

std::string Montant(double Valeur) { return KELValSQL::Monnaie(Currency::DepuisDouble(Valeur)); }

}  // namespace

// ---- The update file ---------------------------------------------------------------------------------------------

char LettreDomaineMajPaie(const std::string& Domaine) {
  // The match is exact, upper case included. An unknown domain gives 0, which no switch on the
  // letter handles, so such lines are passed over without an error.
  static const std::pair<const char*, char> lettres[] = {{"RUB", 'R'}, {"PLP", 'P'}, {"POD", 'O'},
                                                         {"LIB", 'L'}, {"LOD", 'B'}, {"VAR", 'V'},
                                                         {"FIC", 'F'}, {"SRU", 'S'}, {"CAI", 'C'}};
  for (const auto& [domaine, lettre] : lettres)
    if (Domaine == domaine) return lettre;
  return 0;
}

// Decides whether a change is worth carrying, by the same rule for export, for import and for most
// types of the conversion. A letter accepted here needs a matching branch in the handler that
// applies it: 'B' and 'R' have no AMOD branch, hence their shorter list.
bool ChangementRetenuMajPaie(char Lettre, const std::string& Commande, const std::string& Options) {
  const bool ajout = Commande == "AJOU", modif = Commande == "AMOD", supp = Commande == "ASUP";
  switch (Lettre) {
    case 'B':
    case 'R': return ajout || supp;
    case 'C':
    case 'L':
    case 'O':
    case 'V': return ajout || modif || supp;
    // A data file is taken whatever its command, and TraiterFichierDonnees does not look at the
    // command either.
    case 'F': return true;
    case 'P': {
      int32_t n = 0;
      // Options carries the plan condition, a rubric number or "0000". Without a number there is
      // nothing to select plans by, so the line is refused.
      return ajout && TryStrToInt(Trim(Options), n);
    }
    case 'S': return supp;
    default: return false;
  }
}

// Each '!' closes an element, so empty ones in the middle keep their place: "a!!c!" gives "a", ""
// and "c". Callers pick elements by number, so dropping an empty one would shift all those after
// it.
std::vector<std::string> ElementsMajPaie(const std::string& Valeur) {
  std::vector<std::string> elements;
  std::string courant;
  for (char c : Valeur) {
    if (c == '!') {
      elements.push_back(courant);
      courant.clear();
    } else {
      courant += c;
    }
  }
  // A last element without its '!' is still taken when it has text; "a!b" and "a!b!" both give two
  // elements.
  if (!courant.empty()) elements.push_back(courant);
  return elements;
}

// Splits one line of the update file into its seven fields. With VersionImposee at 0 the version
// comes from the seventh field, which must then be an integer or StrToInt fails; any other value
// replaces what the line says.
TypeMajPaie LireLigneMajPaie(const std::string& Ligne, int32_t VersionImposee) {
  std::vector<std::string> champs;
  std::string courant;
  for (char c : Ligne) {
    if (c == ';') {
      champs.push_back(courant);
      courant.clear();
    } else if (c != '\r' && c != '\n') {
      courant += c;
    }
  }
  champs.push_back(courant);
  // A short line is filled up with empty fields and a long one is cut at seven, so the indexes 0
  // to 6 below exist whatever the line holds.
  champs.resize(7);
  TypeMajPaie m;
  m.Domaine = champs[0];
  m.Commande = champs[1];
  m.Cle = champs[2];
  m.Options = champs[3];
  m.Valeur = champs[4];
  m.Lib = champs[5];
  m.Version = VersionImposee != 0 ? VersionImposee : StrToInt(Trim(champs[6]));
  return m;
}

TImportationSeqRub::TImportationSeqRub() : FFichierMJP(CheminSeqRub()) {}

bool TImportationSeqRub::ExporterFichierMJP(int32_t Version) {
  if (!Existe("DB_C_PAIEVR", Format("SELECT MAJ_CODE FROM MAJ_PAIE WHERE MAJ_VERSION > %d", FVersionMAJ))) return false;
  FVersionMAJ = Version;
  FFichierMJP = CheminSeqRub();
  // Counts the rows before the kept-change test, which matches the loop below: the bar moves for
  // skipped rows as well and so reaches its maximum.
  const int lignes = KELBdd::CompterNbEnregRequete(
      "DB_C_PAIEVR", Format("SELECT MAJ_CODE FROM MAJ_PAIE WHERE MAJ_VERSION > %d", Version));
  SousAttente(FAttente, "Creation du fichier...", lignes, [this, Version] {
    // Binary mode keeps the "\r\n" written below as it is; text mode on Windows would turn it into
    // "\r\r\n".
    std::ofstream fichier(FFichierMJP, std::ios::binary | std::ios::trunc);
    if (!fichier) throw EGestion(Format("Création du fichier \"%s\" impossible !", FFichierMJP));
    // Versions come out oldest first, and within one version by MAJ_ORDRE. The update run applies
    // lines as they come, so this order is what lets a later version correct an earlier one.
    auto q = KELBdd::CreerRequete("DB_C_PAIEVR",
                                  Format("SELECT MAJ_DOMAINE, MAJ_COMMANDE, MAJ_CLE, MAJ_OPTIONS, MAJ_VALEUR, MAJ_LIB, "
                                         "MAJ_VERSION FROM MAJ_PAIE WHERE MAJ_VERSION > %d ORDER BY MAJ_VERSION, "
                                         "MAJ_ORDRE, MAJ_CODE",
                                         Version));
    for (int position = 1; !q->Eof(); q->Next(), ++position) {
      FAttente.SetPosition(position);
      const std::string domaine = q->FieldByName("MAJ_DOMAINE").AsString();
      const std::string commande = q->FieldByName("MAJ_COMMANDE").AsString();
      const std::string options = q->FieldByName("MAJ_OPTIONS").AsString();
      if (!ChangementRetenuMajPaie(LettreDomaineMajPaie(domaine), commande, options)) continue;
      const std::string ligne = domaine + ";" + commande + ";" + q->FieldByName("MAJ_CLE").AsString() + ";" + options +
                                ";" + q->FieldByName("MAJ_VALEUR").AsString() + ";" + q->FieldByName("MAJ_LIB").AsString() +
                                ";" + std::to_string(q->FieldByName("MAJ_VERSION").AsInteger());
      // The file is kept in the ANSI code page, and both of its readers convert back with
      // DepuisANSI before splitting the line.
      fichier << pagescode::VersANSI(ligne) << "\r\n";
    }
    // Closing first flushes the buffer, so the test that follows also catches a write that fails
    // at the last moment, such as on a full disk.
    fichier.close();
    if (!fichier) throw EGestion(Format("Écriture du fichier \"%s\" impossible !", FFichierMJP));
  });
  return true;
}

namespace {

// Gives the slot of a letter in FTotaux and FRetenus. The numbers must stay in step with the label
// order in RapportComptes. 'V' and 'S' share slot 5, and a letter without a slot, such as 'C',
// gives -1.
int RangLettre(char Lettre) {
  switch (Lettre) {
    case 'R': return 0;
    case 'P': return 1;
    case 'O': return 2;
    case 'L': return 3;
    case 'B': return 4;
    case 'V':
    case 'S': return 5;
    case 'F': return 6;
    default: return -1;
  }
}

// Returns the lines as raw bytes without their line ends, since the fixed-width records must be
// cut before any code page conversion. A file that cannot be opened gives an empty list.
std::vector<std::string> LignesFichier(const std::string& Fichier) {
  std::ifstream flux(Fichier, std::ios::binary);
  std::vector<std::string> lignes;
  std::string l;
  while (std::getline(flux, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lignes.push_back(l);
  }
  return lignes;
}

// Fields by position (each after the sum of the widths before it), trimmed unless Brut (a values field,
// whose own fields are taken by position in turn); a negative width marks a filler.
std::vector<std::string> ParPosition(const std::string& Texte, std::initializer_list<int> Largeurs, size_t Debut = 0,
                                     bool Brut = false) {
  std::vector<std::string> champs;
  size_t pos = Debut;
  for (int l : Largeurs) {
    const size_t largeur = static_cast<size_t>(l < 0 ? -l : l);
    // The test on the size lets a short record yield empty fields; substr throws when its start
    // lies beyond the end of the text.
    const std::string champ = pos < Texte.size() ? Texte.substr(pos, largeur) : std::string();
    // A filler moves the position without giving a field, so result indexes count positive widths
    // only: {-6, 57} from 5 returns one field, the 57 characters starting at offset 11.
    if (l > 0) champs.push_back(Brut ? champ : Trim(champ));
    pos += largeur;
  }
  return champs;
}
// Turns a fixed-width block into the '!' form that ElementsMajPaie reads. Each positive width
// gives exactly one element, even when blank, so the element numbers used by the handlers follow
// from the width list.
std::string Valeurs(const std::string& Texte, std::initializer_list<int> Largeurs) {
  std::string v;
  for (const std::string& c : ParPosition(Texte, Largeurs)) v += c + "!";
  return v;
}

}  // namespace

void TImportationSeqRub::Compter(char Lettre, bool Retenu) {
  const int rang = RangLettre(Lettre);
  // Letters without a slot are left out of the report, though their lines are still imported.
  if (rang < 0) return;
  if (Lettre != 'S') ++FTotaux[rang];
  if (Retenu) ++FRetenus[rang];
}

// Shows the counters left by the last pass, with Verbe closing the first six lines so that import
// and conversion can share the text. The files line has its own wording and the seventh slot,
// which both totals include.
TStringList TImportationSeqRub::RapportComptes(const char* Verbe) const {
  static const char* const libelles[] = {"  - Rubriques: %d éléments dont %d %s",
                                         "  - Plans de paie : %d éléments dont %d %s",
                                         "  - Paramètrage OD-DUCS : %d éléments dont %d %s",
                                         "  - Libellés: %d éléments dont %d %s",
                                         "  - Libellés DUCS: %d éléments dont %d %s",
                                         "  - Variables: %d éléments dont %d %s"};
  TStringList r;
  int32_t total = 0, retenus = 0;
  for (int i = 0; i < 6; ++i) r.push_back(Format(libelles[i], FTotaux[i], FRetenus[i], Verbe));
  r.push_back(Format("  - Fichiers: %d fichiers dont %d seront repris.", FTotaux[6], FRetenus[6]));
  for (int i = 0; i < 7; ++i) {
    total += FTotaux[i];
    retenus += FRetenus[i];
  }
  r.push_back(Format("  - TOTAL des enregistrements : %d", total));
  r.push_back(Format("  - TOTAL des enregistrements qui seront repris : %d", retenus));
  r.push_back("");
  return r;
}

// Tells whether an 'R' record is kept, and depends on the records before it. RubCodeComplette
// remembers the last code added with O at 0; later AJOU records with that code are dropped. For
// example, after 120/0, the record 120/1 is refused but 130/1 is kept. Calls must therefore follow
// file order, and each pass must start with the field at 0.
bool TImportationSeqRub::RubriqueVELRetenue(const std::string& Commande, int32_t N, int32_t O) {
  // At the start of a pass the first code seen takes the place, whatever its command.
  if (RubCodeComplette == 0) RubCodeComplette = N;
  if (Commande == "ASUP") return true;
  if (Commande != "AJOU") return false;
  if (O != 0) return N != RubCodeComplette;
  RubCodeComplette = N;
  return false;
}

// Loads an update file into MAJ_PAIE and then shows two counts: what this file held, and what the
// table now holds for the version. The second can be larger, as it includes rows that were there
// before.
void TImportationSeqRub::ImporterFichierMJP() {
  if (FFichierMJP.empty()) FFichierMJP = CheminSeqRub();
  if (!KELFichier::Existe(FFichierMJP)) return;
  const std::string version = Format(" WHERE MAJ_VERSION = %d", FVersionMAJ);
  if (Existe("DB_C_PAIEVR", "SELECT MAJ_CODE FROM MAJ_PAIE" + version)) {
    // Yes deletes the rows of this version first, No adds the file's rows beside them, and Cancel
    // leaves before anything is read or changed.
    const int reponse = KelMessageDlg::Afficher(
        "Des données ont été trouvées pour cette version.\rVoulez vous les écraser ? \rOUI: Effacer les données.\rNON: "
        "Continuer sans effacer les données.\rANNULER: Abandonner l'importation.",
        mtConfirmation, mbYesNoCancel);
    if (reponse == mrCancel) return;
    if (reponse == mrYes) KELBdd::ExecuterSQL("DB_C_PAIEVR", "DELETE FROM MAJ_PAIE" + version);
  }
  const std::vector<std::string> lignesFichier = LignesFichier(FFichierMJP);
  SousAttente(FAttente, "Importation en cours...", static_cast<int>(lignesFichier.size()), [this, &lignesFichier] {
    // The counters are fields shared with the conversion, so they are cleared before each pass or
    // the report would add up several files.
    std::fill(std::begin(FTotaux), std::end(FTotaux), 0);
    std::fill(std::begin(FRetenus), std::end(FRetenus), 0);
    for (size_t i = 0; i < lignesFichier.size(); ++i) {
      FAttente.SetPosition(static_cast<int>(i) + 1);
      // A non-zero FVersionMAJ is stamped on each row in place of the file's own version; at 0
      // each line keeps the one it carries.
      const TypeMajPaie m = LireLigneMajPaie(pagescode::DepuisANSI(lignesFichier[i]), FVersionMAJ);
      const char lettre = LettreDomaineMajPaie(m.Domaine);
      const bool retenu = ChangementRetenuMajPaie(lettre, m.Commande, m.Options);
      // Counting comes before the refusal, so the report can set the lines read against those
      // kept.
      Compter(lettre, retenu);
      if (!retenu) continue;
      // MAJ_CODE and MAJ_ORDRE are not supplied here and take whatever the table gives them,
      // although the export sorts by them after the version.
      KELBdd::ExecuterSQL("DB_C_PAIEVR", Format("INSERT INTO MAJ_PAIE (MAJ_DOMAINE, MAJ_COMMANDE, MAJ_CLE, MAJ_OPTIONS, "
                                                "MAJ_VALEUR, MAJ_LIB, MAJ_VERSION) VALUES (%s, %s, %s, %s, %s, %s, %d)",
                                                Txt(m.Domaine), Txt(m.Commande), Txt(m.Cle), Txt(m.Options), Txt(m.Valeur),
                                                Txt(m.Lib), m.Version));
    }
  });
  const std::string nom = fs::path(FFichierMJP).filename().string();
  RapportMJP = {Format("Détail des éléments qui ont été importés à partir du fichier %s :", nom)};
  for (const std::string& l : RapportComptes("ont été repris.")) RapportMJP.push_back(l);
  static const char* const domaines[] = {"RUB", "PLP", "POD", "LIB", "LOD", "VAR"};
  static const char* const libelles[] = {"  - Rubriques : %d éléments.", "  - Plans de paie : %d éléments.",
                                         "  - Paramètrage OD-DUCS : %d éléments.", "  - Libellés: %d éléments.",
                                         "  - Libellé DUCS: %d éléments.", "  - Variables: %d éléments."};
  RapportVersion = {Format("Total des éléments de la version %d contenus dans la table MAJ_PAIE :", FVersionMAJ)};
  int32_t total = 0;
  for (int i = 0; i < 6; ++i) {
    int32_t n = 0;
    for (auto q = KELBdd::CreerRequete("DB_C_PAIEVR", "SELECT MAJ_CODE FROM MAJ_PAIE" + version + " AND MAJ_DOMAINE = " +
                                                          Txt(domaines[i]));
         !q->Eof(); q->Next())
      ++n;
    total += n;
    RapportVersion.push_back(Format(libelles[i], n));
  }
  RapportVersion.push_back(Format("  - TOTAL : %d éléments.", total));
  RapportVersion.push_back("");
  FErreurs.Caption = Format("Rapport d'importation du fichier %s.", nom);
  // One window serves the import report and the conversion report, so its list is emptied before
  // being filled.
  FErreurs.Liste().Vider();
  for (const TStringList* r : {&RapportMJP, &RapportVersion})
    for (const std::string& l : *r) FErreurs.Liste().Ajouter(l);
  FErreurs.AfficherModal();
}

// Converts a fixed-width file into an update file, in two passes over the same lines: the first
// counts and shows the report, the second writes. Closing the report starts the conversion, as its
// result is not looked at.
void TImportationSeqRub::ConvertirVELtoMJP() {
  // The version must be above 0 because it ends each written line, and the reader takes 0 to mean
  // that no version is imposed.
  if (!KELFichier::Existe(FichierVEL) || FVersionMAJ <= 0) {
    KelMessageDlg::Afficher(Format("Convertion impossible !\rLe fichier à convertir n'existe pas: %s\rOu le numéro de "
                                   "version n'est pas valide (doit être > 0).",
                                   FichierVEL),
                            mtWarning, mbOKSeul);
    return;
  }
  const std::vector<std::string> lignes = LignesFichier(FichierVEL);
  // The kept-change test of one line, its kind, command and options taken from their places.
  const auto retenue = [&](const std::string& Ligne, char& Type, std::string& Commande) {
    Type = Ligne.empty() ? 0 : Ligne[0];
    // The record begins with its type at offset 0 and its command at offsets 1 to 4; the fields
    // proper to each type start at offset 5.
    Commande = ParPosition(Ligne, {-1, 4})[0];
    if (Type == 'R') {
      const auto r = ParPosition(Ligne, {4, 4}, 5);
      int32_t n = 0, o = 0;
      TryStrToInt(r[0], n);
      TryStrToInt(r[1], o);
      return RubriqueVELRetenue(Commande, n, o);
    }
    // For a plan record the condition sits behind a 2-character key and 100 characters of values,
    // so it starts at offset 5 + 2 + 100 = 107, the same place the writing pass takes it from.
    const std::string options = Type == 'P' ? ParPosition(Ligne, {-2, -100, 4}, 5)[0] : std::string();
    return ChangementRetenuMajPaie(Type, Commande, options);
  };
  std::fill(std::begin(FTotaux), std::end(FTotaux), 0);
  std::fill(std::begin(FRetenus), std::end(FRetenus), 0);
  RubCodeComplette = 0;
  for (const std::string& ligne : lignes) {
    char type = 0;
    std::string commande;
    // The test runs on each line, in order, even for types that are not counted, because 'R'
    // records change the state that later ones are judged by.
    const bool retenu = retenue(ligne, type, commande);
    if (std::string("BLOPRV").find(type) != std::string::npos && type != 0) Compter(type, retenu);
  }
  const std::string nom = fs::path(FichierVEL).filename().string();
  RapportVEL = {Format("Détail des enregistrements contenus dans le fichier %s :", nom)};
  for (const std::string& l : RapportComptes("seront repris.")) RapportVEL.push_back(l);
  FErreurs.Caption = Format("Contenue du fichier %s.", nom);
  FErreurs.Liste().Vider();
  for (const std::string& l : RapportVEL) FErreurs.Liste().Ajouter(l);
  FErreurs.AfficherModal();

  SousAttente(FAttente, "Conversion en cours...", static_cast<int>(lignes.size()), [&] {
    // The counting pass has left its last code here. Without this reset the second pass could
    // judge the first 'R' records differently and the file would not match the report.
    RubCodeComplette = 0;
    if (FFichierMJP.empty()) FFichierMJP = CheminSeqRub();
    std::ofstream sortie(FFichierMJP, std::ios::binary | std::ios::trunc);
    if (!sortie) throw EGestion(Format("Création du fichier \"%s\" impossible !", FFichierMJP));
    for (size_t i = 0; i < lignes.size(); ++i) {
      FAttente.SetPosition(static_cast<int>(i) + 1);
      const std::string& ligne = lignes[i];
      // The fields are taken by position on the line's bytes, then read from the OEM code page.
      char type = 0;
      std::string commande;
      if (!retenue(ligne, type, commande)) continue;
      std::string domaine, cle, options, valeurs;
      switch (type) {
        case 'B':
          domaine = "LOD";
          // The widths add up to the 57 characters cut out just before: 10 + 7 + 40. This gives
          // three elements, and TraiterLibelleDucs then uses its defaults for those after the
          // third.
          valeurs = Valeurs(ParPosition(ligne, {-6, 57}, 5, true)[0], {10, 7, 40});
          break;
        case 'L': {
          domaine = "LIB";
          const auto c = ParPosition(ligne, {4, 32}, 5, true);
          cle = Trim(c[0]);
          valeurs = Valeurs(c[1], {32});
          break;
        }
        case 'O': {
          domaine = "POD";
          const auto c = ParPosition(ligne, {-10, 4, 70}, 5, true);
          cle = Trim(c[0]);
          // 4 x 12 + 1 + 4 + 10 + 7 makes the 70 characters of the block. The 10 and the 7 come
          // out as elements 7 and 8, where TraiterParamODDucs looks for TB_CODE and LD_CODE.
          valeurs = Valeurs(c[1], {12, 12, 12, 12, 1, 4, 10, 7});
          break;
        }
        case 'P': {
          domaine = "PLP";
          const auto c = ParPosition(ligne, {2, 100, 4}, 5, true);
          cle = Trim(c[0]);
          options = Trim(c[2]);
          // These widths total 100 and give nine elements. TraiterPlanPaie also reads elements 10
          // to 13, which stay empty for a converted line.
          valeurs = Valeurs(c[1], {4, 30, 1, 10, 7, 12, 12, 12, 12});
          break;
        }
        case 'R': {
          domaine = "RUB";
          const auto c = ParPosition(ligne, {4, 4, 57}, 5, true);
          cle = Trim(c[0]);
          options = Trim(c[1]);
          // 30 + 4 + 2 + 3 x (1 + 4 + 2) makes 57. The filler of 4 gives no element, so the note
          // is element 1, the operator 2, and the three operands start at 3, 6 and 9, as
          // TraiterRubrique expects.
          valeurs = Valeurs(c[2], {30, -4, 2, 1, 4, 2, 1, 4, 2, 1, 4, 2});
          break;
        }
        case 'V': {
          domaine = "VAR";
          const auto c = ParPosition(ligne, {4, 75}, 5, true);
          cle = Trim(c[0]);
          // 1 + 4 + 6 x (1 + 9) + 1 + 1 + 2 + 2 + 4 makes 75. The six flag and amount pairs fill
          // elements 3 to 14, and the last two widths give the month and year as elements 18 and
          // 19.
          valeurs = Valeurs(c[1], {1, 4, 1, 9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 1, 2, 2, 4});
          break;
        }
        // Other types may pass the kept-change test, 'F' for instance, but have no layout here and
        // write nothing. The continue applies to the loop over the lines.
        default: continue;
      }
      // The record's bytes go from the OEM code page to ANSI. LibelleMaj and the version are
      // joined after the OEM step because they do not come from the file.
      sortie << pagescode::VersANSI(pagescode::DepuisOEM(domaine + ";" + commande + ";" + cle + ";" + options + ";" + valeurs) +
                                    ";" + LibelleMaj + ";" + std::to_string(FVersionMAJ))
             << "\r\n";
    }
  });
}

// ---- The update run ------------------------------------------------------------------------------------------------

TMajPaie::TMajPaie() : FFichierMJP(CheminSeqRub()) { FErreurs.Liste().Vider(); }

// Brings the firm's database up to the highest version in MAJ_PAIE. A firm at 85 facing a table at
// 88 receives the changes of 86 to 88 in one run and is then marked 88. An empty table on either
// side counts as version 0.
void TMajPaie::MettreAJour(bool AfficherCompteRendu) {
  auto livree = KELBdd::CreerRequete("DB_C_PAIEVR", "SELECT MAJ_VERSION FROM MAJ_PAIE ORDER BY MAJ_VERSION DESC");
  const int32_t a = livree->Eof() ? 0 : livree->FieldByName("MAJ_VERSION").AsInteger();
  // Both queries are released before the database file is copied and written to.
  livree.reset();
  auto firme = KELBdd::CreerRequete("DB_C_PAIE", "SELECT VER_NUM FROM VERSION_SOCIALE");
  const int32_t v = firme->Eof() ? 0 : firme->FieldByName("VER_NUM").AsInteger();
  firme.reset();
  if (v < a && SeqRub.ExporterFichierMJP(v)) {
    const std::string commun = ParametrageCommun().RepCommun;
    const std::string mdb = KELFichier::TrouverSansCasse((fs::path(commun) / "C_PAIE.MDB").string());
    std::error_code ec;
    // The copy is taken before the first change, and a failed copy stops the run with nothing
    // applied. Each update overwrites the previous C_PAIE.SAV, so it holds the state before the
    // latest run alone.
    fs::copy_file(mdb, (fs::path(commun) / "C_PAIE.SAV").string(), fs::copy_options::overwrite_existing, ec);
    if (ec) throw EGestion(Format("Copie du fichier \"%s\" impossible !", mdb));
    FFichierMJP = SeqRub.FichierMJP();
    AfficherRapport = AfficherCompteRendu;
    TraiterFichier();
    // The version is written after the lines have been applied. If TraiterFichier throws, the old
    // number stays and the next run takes up the same changes again. Deleting before inserting
    // keeps a single row in the table.
    Executer("DELETE FROM VERSION_SOCIALE");
    Executer(Format("INSERT INTO VERSION_SOCIALE (VER_NUM) VALUES (%d)", a));
  }
  // v is still the version read at the start, not the one just written, and both tests stand
  // outside the update block. A firm at 35 goes through both migrations and one at 60 through the
  // second alone, even when no change lines were due.
  if (v < 40) MigrerInstitutionsPrevoyance();
  if (v < 87) MigrerIdentifiantsUrssaf();
}

// Applies the update file line by line. The handlers do most of their own filtering, since a line
// is not put through the kept-change test again here.
void TMajPaie::TraiterFichier() {
  std::ifstream fichier(FFichierMJP, std::ios::binary);
  if (!fichier) return;
  // The lists are fields, so a second run on the same object would otherwise repeat the lines of
  // the first.
  for (TStringList* l : {&RapportRubrique, &RapportPlanPaie, &RapportLibelle, &RapportLibelleDucs, &RapportParamODDucs,
                         &RapportVariable, &RapportFicDonnees, &RapportSuppRubrique, &RapportLigneCaisse})
    l->clear();
  FErreurs.Liste().Vider();
  // The file is read whole beforehand because the progress bar needs the number of lines before
  // the window opens.
  std::vector<std::string> lignes;
  for (std::string octets; std::getline(fichier, octets);) {
    if (!octets.empty() && octets.back() == '\r') octets.pop_back();
    lignes.push_back(std::move(octets));
  }
  // The lines run under the wait window, which shows the domain of each; a failure (a number that cannot be read)
  // leaves it and goes on to the caller as it came, before the version is written.
  std::exception_ptr echec;
  Attente.SetValeurMax(static_cast<int>(lignes.size()));
  Attente.SetPosition(0);
  Attente.SurTraitement = [this, &lignes, &echec](TAttente*) {
    try {
      for (size_t i = 0; i < lignes.size(); ++i) {
        Attente.SetPosition(static_cast<int>(i) + 1);
        Attente.SetTexte("Traitement en cours... ");
        // An empty line has no version field, and LireLigneMajPaie would fail on it and end the
        // run.
        if (lignes[i].empty()) continue;
        const TypeMajPaie m = LireLigneMajPaie(pagescode::DepuisANSI(lignes[i]));
        switch (LettreDomaineMajPaie(m.Domaine)) {
          case 'R': Attente.SetTexte("Traitement en cours... Rubriques"); TraiterRubrique(m); break;
          case 'P': Attente.SetTexte("Traitement en cours... Plans de paie"); TraiterPlanPaie(m); break;
          case 'O': Attente.SetTexte("Traitement en cours... Paramètres OD-DUCS"); TraiterParamODDucs(m); break;
          case 'L': Attente.SetTexte("Traitement en cours... Libellés"); TraiterLibelle(m); break;
          case 'B': Attente.SetTexte("Traitement en cours... Libellés DUCS"); TraiterLibelleDucs(m); break;
          case 'V': Attente.SetTexte("Traitement en cours... Variable"); TraiterVariable(m); break;
          case 'S': Attente.SetTexte("Rubrique"); TraiterSuppRubrique(m); break;
          case 'C': Attente.SetTexte("Ligne de caisse"); TraiterLigneCaisse(m); break;
          case 'F': Attente.SetTexte("Traitement en cours... Fichier"); TraiterFichierDonnees(m); break;
          default: break;
        }
      }
    } catch (...) {
      echec = std::current_exception();
    }
  };
  Attente.Executer();
  if (echec) std::rethrow_exception(echec);
  if (AfficherRapport) Rapport();
}

// Adds one calculation line to a rubric, or removes a line or a whole rubric. The numbers are read
// outside the try block, so an unreadable one ends the run, while a failing delete does not.
void TMajPaie::TraiterRubrique(const TypeMajPaie& M) {
  if (M.Commande != "AJOU" && M.Commande != "ASUP") return;
  const int32_t rub = Entier(M.Cle);
  const int32_t ordre = Entier(M.Options);
  const auto e = ElementsMajPaie(M.Valeur);
  if (M.Commande == "AJOU") {
    const std::string note = Element(e, 1);
    const std::string ope = ParNumero(Element(e, 2), {"ADD", "SOU", "DIV", "MUL", "CEN", "MIL", "TRA", "TRC", "MIN", "MAX",
                                                      "=", ">", "<", "N=", "N>", "N<", "VAS", "SAI", "CUM", "CFE"});
    std::string f[3];
    int32_t r[3], x[3];
    for (int i = 0; i < 3; ++i) {
      // Operand i fills three elements from 3 + 3 x i: for i = 1 these are 6, 7 and 8. The first
      // is a number turned into its letter, so "3" gives "M"; the other two become 0 when blank.
      f[i] = ParNumero(Element(e, 3 + 3 * i), {"B", "C", "M", "V", "K", "S", "L", "E", "F"});
      r[i] = EntierOuZero(Element(e, 4 + 3 * i));
      x[i] = EntierOuZero(Element(e, 5 + 3 * i));
    }
    // The line needs its rubric in the firm's own table; one that is not there is left aside
    // without a report line.
    if (!Existe("DB_C_PAIE", Format("SELECT RUB_CODE FROM RUBRIQUE WHERE RUB_CODE = %d", rub))) return;
    // A line already standing at this order number is kept as the firm has it, so replacing one
    // takes an ASUP before the AJOU.
    if (Existe("DB_C_PAIE", Format("SELECT LR_CODE FROM LIGNE_RUBRIQUE WHERE RUB_CODE = %d AND LR_ORDRE = %d", rub, ordre)))
      return;
    Executer(Format("INSERT INTO LIGNE_RUBRIQUE (RUB_CODE, LR_ORDRE, LR_OPE, LR_F1, LR_R1, LR_E1, LR_F2, LR_R2, LR_E2, "
                    "LR_F3, LR_R3, LR_E3, LR_NOTE) VALUES (%d, %d, %s, %s, %d, %d, %s, %d, %d, %s, %d, %d, %s)",
                    rub, ordre, Txt(ope), Txt(f[0]), r[0], x[0], Txt(f[1]), r[1], x[1], Txt(f[2]), r[2], x[2], Txt(note)));
    RapportRubrique.push_back(Format(" - Rubrique %d: Ajout de la ligne %d.", rub, ordre));
    return;
  }
  try {
    if (ordre != 0) {
      Executer(Format("DELETE FROM LIGNE_RUBRIQUE WHERE RUB_CODE = %d AND LR_ORDRE = %d", rub, ordre));
      RapportRubrique.push_back(Format(" - Rubrique %d: Suppression de la ligne %d", rub, ordre));
    } else {
      Executer(Format("DELETE FROM RUBRIQUE WHERE RUB_CODE = %d", rub));
      RapportRubrique.push_back(Format(" - Rubrique %d: Suppression de la rubrique.", rub));
    }
  } catch (const std::exception&) {
    // A delete that fails is left as it is, without a report line.
  }
}

// Adds a rubric to the payroll plans selected by the key and the condition. Everything after the
// first test runs under the try block, so an unreadable number drops this line but not the run;
// plans already served keep their new row.
void TMajPaie::TraiterPlanPaie(const TypeMajPaie& M) {
  if (!ChangementRetenuMajPaie('P', M.Commande, M.Options)) return;
  try {
    const int32_t rub = Entier(M.Valeur.substr(0, 4));
    if (!RubriqueExiste(rub)) return;
    std::string plan = M.Cle;
    // A key starting with '*' stands for no particular plan, and the queries below then leave out
    // the filter on PP_CODE.
    if (!plan.empty() && plan[0] == '*') plan.clear();
    const std::string condition = Trim(M.Options);
    std::string sql;
    // "0000" sets no condition. Any other number limits the choice to plans that already contain
    // that rubric: with "0120" and the key "*", each plan holding rubric 120 is selected.
    if (condition == "0000")
      sql = "SELECT PP_CODE FROM PLAN_PAIE" + (plan.empty() ? std::string() : " WHERE PP_CODE = " + Txt(plan));
    else
      sql = Format("SELECT PP_CODE FROM PLAN_PAIE WHERE PP_CODE IN (SELECT PP_CODE FROM LIGNE_PLAN_PAIE WHERE RUB_CODE = %d)",
                   Entier(condition)) +
            (plan.empty() ? std::string() : " AND PP_CODE = " + Txt(plan));
    // The codes are gathered before the first insert, because the selection may read
    // LIGNE_PLAN_PAIE, the very table the loop below adds to.
    std::vector<std::string> plans;
    for (auto q = KELBdd::CreerRequete("DB_C_PAIE", sql + " ORDER BY PP_CODE"); !q->Eof(); q->Next())
      plans.push_back(q->FieldByName("PP_CODE").AsString());
    const auto e = ElementsMajPaie(M.Valeur);
    const std::string lib = Element(e, 2), tb = Element(e, 4), ld = Element(e, 5);
    auto date = [&](size_t i) {
      TDateTime d = 0;
      // A blank or unreadable date becomes 0 and is handed to LaDate as such, rather than failing
      // the line.
      if (!TryStrToDate(Trim(Element(e, i)), d)) d = 0;
      return SqlMaj().LaDate(d);
    };
    for (const std::string& pp : plans) {
      // A plan is passed over when it has this rubric for the same TB_CODE; the same rubric under
      // another fund is still added.
      if (Existe("DB_C_PAIE", Format("SELECT PP_CODE FROM LIGNE_PLAN_PAIE WHERE PP_CODE = %s AND TB_CODE = %s AND "
                                     "RUB_CODE = %d",
                                     Txt(pp), Txt(tb), rub)))
        continue;
      Executer(Format("INSERT INTO LIGNE_PLAN_PAIE (PP_CODE, RUB_CODE, TB_CODE, LD_CODE, LPP_CPT_SAL_DEB, LPP_CPT_SAL_CRE, "
                      "LPP_CPT_PAT_DEB, LPP_CPT_PAT_CRE, LPP_NAT_ASS, LPP_CODE_ORG, LPP_CODE_SPEC, LPP_CODE_QUAL, "
                      "LPP_PER_DEB_VAL, LPP_PER_FIN_VAL) VALUES (%s, %d, %s, %s, %s, %s, %s, %s, '', '', %s, %s, %s, %s)",
                      Txt(pp), rub, Txt(tb), Txt(ld), Txt(Element(e, 6)), Txt(Element(e, 7)), Txt(Element(e, 8)),
                      Txt(Element(e, 9)), Txt(Element(e, 10)), Txt(Element(e, 11)), date(12), date(13)));
      RapportPlanPaie.push_back(Format(" - Plan de paie: %s. Ajout de la rubrique %d %s %s", pp, rub, tb, lib));
    }
  } catch (const std::exception&) {
    // A payroll plan line that cannot be applied is passed over.
  }
}

// Keeps the PARAM_OD_DUCS row of one rubric. AJOU never touches an existing row, AMOD updates or
// creates it and then removes it if it holds nothing, and ASUP deletes it.
void TMajPaie::TraiterParamODDucs(const TypeMajPaie& M) {
  int32_t rub = -1;
  const auto e = ElementsMajPaie(M.Valeur);
  // The record's columns, in the table's names.
  std::vector<std::pair<const char*, std::string>> col;
  std::string exclure = "False";
  if (TryStrToInt(Trim(M.Cle), rub)) {
    // Elements 5 and 6 are not read and the two POD_ICP columns start blank, so on an update they
    // can only take the firm's existing values.
    col = {{"POD_SAL_DEB", Trim(Element(e, 1))},   {"POD_SAL_CRE", Trim(Element(e, 2))},
           {"POD_CHG_DEB", Trim(Element(e, 3))},   {"POD_CHG_CRE", Trim(Element(e, 4))},
           {"POD_ICP_DEB", ""},                    {"POD_ICP_CRE", ""},
           {"TB_CODE", Trim(Element(e, 7))},       {"LD_CODE", Trim(Element(e, 8))},
           {"POD_CODE_SPEC", Trim(Element(e, 9))}, {"POD_CODE_QUAL", Trim(Element(e, 10))},
           {"POD_CODE_ORG", Trim(Element(e, 12))}, {"POD_NAT_ASS", Trim(Element(e, 13))}};
    if (!Trim(Element(e, 11)).empty()) exclure = Trim(Element(e, 11));
  } else {
    rub = -1;
    for (const char* c : {"POD_SAL_DEB", "POD_SAL_CRE", "POD_CHG_DEB", "POD_CHG_CRE", "POD_ICP_DEB", "POD_ICP_CRE",
                          "TB_CODE", "LD_CODE", "POD_CODE_SPEC", "POD_CODE_QUAL", "POD_CODE_ORG", "POD_NAT_ASS"})
      col.push_back({c, ""});
  }
  // Gives a reference into col, which lets the AMOD branch overwrite a delivered value before the
  // update is built. A name that is not in the list raises an error bearing that name.
  auto valeur = [&](const char* nom) -> std::string& {
    for (auto& [c, v] : col)
      if (std::string(c) == nom) return v;
    throw EGestion(nom);
  };
  const bool exclu = UpperCase(exclure) == "TRUE";
  // A record is empty when all its columns are blank and it does not exclude the rubric; the
  // exclusion flag alone is enough to make it worth storing.
  bool vide = !exclu;
  for (const auto& [c, v] : col) vide = vide && v.empty();
  const std::string ligne = Format("SELECT * FROM PARAM_OD_DUCS WHERE RUB_CODE = %d", rub);
  auto inserer = [&] {
    // The fund goes in first, so that TYPE_BORDEREAU knows the code before a row refers to it.
    AjouterTypeBordereau(valeur("TB_CODE"));
    std::string noms = "RUB_CODE, POD_EXCLURE", valeurs = std::to_string(rub) + ", " + SqlMaj().Booleen(exclu);
    for (const auto& [c, v] : col) {
      noms += std::string(", ") + c;
      valeurs += ", " + Txt(v);
    }
    Executer("INSERT INTO PARAM_OD_DUCS (" + noms + ") VALUES (" + valeurs + ")");
    RapportParamODDucs.push_back(Format("  - Ajout du paramètrage OD et DUCS pour la rubrique %d.", rub));
  };
  if (M.Commande == "AJOU") {
    // Four conditions must hold: the rubric is known in one of the databases, its number is
    // positive, the record holds something, and the firm has no row for it yet.
    if (RubriqueExiste(rub) && rub > 0 && !vide && !Existe("DB_C_PAIE", ligne)) inserer();
  } else if (M.Commande == "AMOD") {
    auto q = KELBdd::CreerRequete("DB_C_PAIE", ligne);
    // With no row to modify the record is inserted, without the tests that AJOU makes. A record
    // holding nothing is taken out again by the check further down.
    if (q->Eof()) {
      q.reset();
      inserer();
    } else {
      // The firm's own accounts stay.
      for (const char* c : {"POD_SAL_DEB", "POD_SAL_CRE", "POD_CHG_DEB", "POD_CHG_CRE", "POD_ICP_DEB", "POD_ICP_CRE"}) {
        const std::string firme = q->FieldByName(c).AsString();
        if (!Trim(firme).empty()) valeur(c) = firme;
      }
      q.reset();
      const std::string tb = valeur("TB_CODE");
      // An update, unlike an insert, does not create the fund: when TB_CODE is filled but unknown
      // to the firm, the row stays as it was and no report line is added.
      if (tb.empty() || Existe("DB_C_PAIE", "SELECT TB_CODE FROM TYPE_BORDEREAU WHERE TB_CODE = " + Txt(tb))) {
        std::string sets = "POD_EXCLURE = " + SqlMaj().Booleen(exclu);
        for (const auto& [c, v] : col) sets += std::string(", ") + c + " = " + Txt(v);
        Executer(Format("UPDATE PARAM_OD_DUCS SET %s WHERE RUB_CODE = %d", sets, rub));
        RapportParamODDucs.push_back(Format("  - Modification du paramètrage OD DUCS pour la rubrique %d.", rub));
      }
    }
    // The row is read again as it now stands, since the firm's accounts may have been kept in it.
    // It is deleted when it does not exclude the rubric and all the listed columns are blank.
    auto apres = KELBdd::CreerRequete("DB_C_PAIE", ligne);
    if (!apres->Eof() && Trim(apres->FieldByName("LD_CODE").AsString()).empty() &&
        !apres->FieldByName("POD_EXCLURE").AsBoolean()) {
      bool toutVide = true;
      for (const auto& [c, v] : col) toutVide = toutVide && Trim(apres->FieldByName(c).AsString()).empty();
      apres.reset();
      if (toutVide) {
        Executer(Format("DELETE FROM PARAM_OD_DUCS WHERE RUB_CODE = %d", rub));
        RapportParamODDucs.push_back(Format("  - Suppression du paramètrage OD DUCS pour la rubrique %d.", rub));
      }
    }
  } else if (M.Commande == "ASUP") {
    Executer(Format("DELETE FROM PARAM_OD_DUCS WHERE RUB_CODE = %d", rub));
    RapportParamODDucs.push_back(Format("  - Suppression du paramètrage OD DUCS pour la rubrique %d.", rub));
  }
}

// Handles labels of LIB_TYPE 'B', the ones TraiterVariable reads its text from. AJOU needs a known
// rubric and no label yet, and AMOD needs an existing label; ASUP deletes without looking and
// reports the deletion in either case.
void TMajPaie::TraiterLibelle(const TypeMajPaie& M) {
  const int32_t code = Entier(M.Cle);
  const std::string lib = Element(ElementsMajPaie(M.Valeur), 1);
  const std::string ligne = Format("SELECT LIB_CODE FROM LIBELLE WHERE LIB_TYPE = 'B' AND LIB_CODE = %d", code);
  if (M.Commande == "AJOU") {
    if (!RubriqueExiste(code) || Existe("DB_C_PAIE", ligne)) return;
    Executer(Format("INSERT INTO LIBELLE (LIB_TYPE, LIB_CODE, LIB_LIB) VALUES ('B', %d, %s)", code, Txt(lib)));
    RapportLibelle.push_back(Format("  - Ajout du libellé: %d %s.", code, lib));
  } else if (M.Commande == "AMOD") {
    if (!Existe("DB_C_PAIE", ligne)) return;
    Executer(Format("UPDATE LIBELLE SET LIB_LIB = %s WHERE LIB_TYPE = 'B' AND LIB_CODE = %d", Txt(lib), code));
    RapportLibelle.push_back(Format("  - Modification du libellé : %d.", code));
  } else if (M.Commande == "ASUP") {
    Executer(Format("DELETE FROM LIBELLE WHERE LIB_TYPE = 'B' AND LIB_CODE = %d", code));
    RapportLibelle.push_back(Format("  - Suppression du libellé : %d.", code));
  }
}

void TMajPaie::TraiterLibelleDucs(const TypeMajPaie& M) {
  const auto e = ElementsMajPaie(M.Valeur);
  const std::string tb = Element(e, 1), ld = Element(e, 2), lib = Element(e, 3);
  // Lines with three elements, such as converted ones, carry no format or flags: LD_FORMAT is then
  // stored empty and the two booleans false. In longer lines the flags must read exactly "TRUE".
  const bool suite = e.size() > 3;
  const std::string ligne = "SELECT LD_CODE FROM LIBELLE_DUCS WHERE TB_CODE = " + Txt(tb) + " AND LD_CODE = " + Txt(ld);
  if (M.Commande == "AJOU") {
    if (Existe("DB_C_PAIE", ligne)) return;
    AjouterTypeBordereau(tb);
    Executer(Format("INSERT INTO LIBELLE_DUCS (TB_CODE, LD_CODE, LD_LIB, LD_FORMAT, LD_PLAF, LD_DEPLAF) VALUES (%s, %s, %s, "
                    "%s, %s, %s)",
                    Txt(tb), Txt(ld), Txt(lib), Txt(suite ? Element(e, 4) : ""),
                    SqlMaj().Booleen(suite && Element(e, 5) == "TRUE"), SqlMaj().Booleen(suite && Element(e, 6) == "TRUE")));
    RapportLibelleDucs.push_back(Format("  - Ajout du libellé DUCS: %s %s %s.", tb, ld, lib));
  } else if (M.Commande == "ASUP") {
    Executer("DELETE FROM LIBELLE_DUCS WHERE TB_CODE = " + Txt(tb) + " AND LD_CODE = " + Txt(ld));
    RapportLibelleDucs.push_back(Format("  - Suppression du libellé DUCS: %s %s.", tb, ld));
  }
}

// Keeps the VARIABLE row of one code for one month. The six amounts travel as whole numbers with
// implied decimals, and the label comes from the firm's LIBELLE table, not from the update line.
void TMajPaie::TraiterVariable(const TypeMajPaie& M) {
  const int32_t code = Entier(M.Cle);
  // A '$' in front of the nature means four implied decimals instead of three: an amount of 12345
  // becomes 1.2345 with it and 12.345 without. The sign itself is removed from the nature stored
  // below.
  const double diviseur = !M.Valeur.empty() && M.Valeur[0] == '$' ? 10000.0 : 1000.0;
  const auto e = ElementsMajPaie(M.Valeur);
  std::string nature;
  for (char c : Element(e, 1))
    if (c != '$') nature += c;
  bool recup[6];
  double montant[6];
  for (int i = 0; i < 6; ++i) {
    // Flag and amount alternate from element 3: i = 0 reads 3 and 4, i = 5 reads 13 and 14. An
    // amount is parsed even if its flag is off, so text that is no number fails the line either
    // way.
    recup[i] = Element(e, 3 + 2 * i) == "1";
    const std::string texte = Trim(Element(e, 4 + 2 * i));
    const double v = texte.empty() ? 0.0 : StrToFloat(texte);
    // Rounding to four decimals removes the binary remainder of the division before the value
    // becomes a Currency.
    montant[i] = v == 0.0 ? 0.0 : std::round(v / diviseur * 10000.0) / 10000.0;
  }
  const bool crds = Element(e, 15) == "O", tcpp = Element(e, 16) == "O";
  // Month and year are part of the row's key, so they are required for every command, deletion
  // included; a blank one raises an error and ends the run.
  const int32_t mois = Entier(Element(e, 18)), annee = Entier(Element(e, 19));
  std::string lib;
  // The label is looked up at this moment, so a label line for the same code has to come earlier
  // in the file for its text to be stored. Without a label the text stays empty.
  auto l = KELBdd::CreerRequete("DB_C_PAIE", Format("SELECT LIB_LIB FROM LIBELLE WHERE LIB_TYPE = 'B' AND LIB_CODE = %d", code));
  if (!l->Eof()) lib = Trim(l->FieldByName("LIB_LIB").AsString());
  l.reset();
  const std::string cle = Format("VAR_CODE = %d AND VAR_ANNEE = %d AND VAR_MOIS = %d", code, annee, mois);
  auto inserer = [&] {
    if (Existe("DB_C_PAIE", "SELECT VAR_CODE FROM VARIABLE WHERE " + cle)) return;
    std::string m[6];
    // An amount whose flag is not "1" is stored as NULL, which keeps it apart from a real zero.
    for (int i = 0; i < 6; ++i) m[i] = recup[i] ? Montant(montant[i]) : "NULL";
    Executer(Format("INSERT INTO VARIABLE (VAR_CODE, VAR_ANNEE, VAR_MOIS, VAR_NAT, VAR_LIB, VAR_CRDS, VAR_TCPP, "
                    "VAR_BASE_SAL, VAR_TX_SAL, VAR_MT_SAL, VAR_BASE_PAT, VAR_TX_PAT, VAR_MT_PAT) VALUES (%d, %d, %d, %s, "
                    "%s, %s, %s, %s, %s, %s, %s, %s, %s)",
                    code, annee, mois, Txt(nature), Txt(lib), SqlMaj().Booleen(crds), SqlMaj().Booleen(tcpp), m[0], m[1],
                    m[2], m[3], m[4], m[5]));
    RapportVariable.push_back(Format("  - Ajout de la variable : %d - %s au %d/%d.", code, lib, mois, annee));
  };
  if (M.Commande == "AJOU") {
    inserer();
  } else if (M.Commande == "AMOD") {
    // Deleting first is what lets inserer, which leaves an existing row alone, put the delivered
    // values in. A missing row is simply added, and the report words both cases as an addition.
    Executer("DELETE FROM VARIABLE WHERE " + cle);
    inserer();
  } else if (M.Commande == "ASUP") {
    Executer("DELETE FROM VARIABLE WHERE " + cle);
    RapportVariable.push_back(Format("  - Suppression de la variable : %d - %s au %d/%d.", code, lib, mois, annee));
  }
}

void TMajPaie::TraiterSuppRubrique(const TypeMajPaie& M) {
  if (M.Commande != "ASUP") return;
  const int32_t rub = Entier(M.Cle);
  // The cleaning takes place once the rubric's own row is gone, so an 'S' line has effect after
  // the 'R' line that deletes it. While the firm still has the rubric, its dependent rows stay.
  if (Existe("DB_C_PAIE", Format("SELECT RUB_CODE FROM RUBRIQUE WHERE RUB_CODE = %d", rub))) return;
  Executer(Format("DELETE FROM PARAM_OD_DUCS WHERE RUB_CODE = %d", rub));
  Executer(Format("DELETE FROM LIGNE_CAISSE WHERE RUB_CODE = %d", rub));
  Executer(Format("DELETE FROM LIBELLE WHERE LIB_CODE = %d", rub));
  // The report names the rubric when payroll plans were still using it, as that is what the user
  // has to look into; the other deletions are not mentioned.
  if (Existe("DB_C_PAIE", Format("SELECT RUB_CODE FROM LIGNE_PLAN_PAIE WHERE RUB_CODE = %d", rub))) {
    Executer(Format("DELETE FROM LIGNE_PLAN_PAIE WHERE RUB_CODE = %d", rub));
    RapportSuppRubrique.push_back(std::to_string(rub));
  }
}

// Handles one LIGNE_CAISSE row, identified by fund, line and rubric. AJOU on a row that exists and
// AMOD or ASUP on one that does not leave the table as it is, without a report line.
void TMajPaie::TraiterLigneCaisse(const TypeMajPaie& M) {
  const int32_t rub = Entier(M.Cle);
  // Options holds the two codes joined by '!': "AB!12" gives "AB" and "12". Without the separator,
  // substr up to npos takes the whole text as the fund and the line code is empty.
  const size_t sep = M.Options.find('!');
  const std::string tb = M.Options.substr(0, sep);
  const std::string ld = sep == std::string::npos ? std::string() : M.Options.substr(sep + 1);
  const std::string cle = Format("TB_CODE = %s AND LD_CODE = %s AND RUB_CODE = %d", Txt(tb), Txt(ld), rub);
  const bool existe = Existe("DB_C_PAIE", "SELECT RUB_CODE FROM LIGNE_CAISSE WHERE " + cle);
  if (M.Commande == "ASUP") {
    if (!existe) return;
    Executer(Format("DELETE FROM VAR_CAISSE WHERE TB_CODE = %s AND VARC_CODE = %d", Txt(tb), rub));
    Executer("DELETE FROM LIGNE_CAISSE WHERE " + cle);
    RapportLigneCaisse.push_back(Format("Rubrique %d supprimée de la ligne \"%s\" de la caisse \"%s\"", rub, ld, tb));
    return;
  }
  const auto e = ElementsMajPaie(M.Valeur);
  static const char* const colonnes[] = {"PODC_SAL_DEB",   "PODC_SAL_CRE",   "PODC_CHG_DEB",   "PODC_CHG_CRE",
                                         "PODC_EXCLURE",   "PODC_NAT_ASS",   "PODC_CODE_ORG",  "PODC_CODE_INST",
                                         "PODC_CODE_SPEC", "PODC_CODE_QUAL", "PODC_LIB"};
  // The values come in the order of the columns above, the fund version last.
  std::vector<std::string> valeurs;
  for (size_t i = 0; i < std::size(colonnes); ++i) {
    const std::string v = Trim(Element(e, i + 1));
    // Index 4 is PODC_EXCLURE, the one boolean column, so it needs a boolean literal where the
    // others take text. Moving a column in the list above means changing this index too.
    valeurs.push_back(i == 4 ? SqlMaj().Booleen(UpperCase(v) == "TRUE") : Txt(v));
  }
  // The version follows the eleven columns as element 12; it is a number and a blank counts as 0,
  // so it is kept out of the text loop.
  const int32_t version = EntierOuZero(Element(e, 12));
  if (M.Commande == "AJOU" && !existe) {
    std::string noms = "TB_CODE, LD_CODE, RUB_CODE, PODC_VERSION_CAISSE", vals = Txt(tb) + ", " + Txt(ld) + ", " +
                                                                                 std::to_string(rub) + ", " +
                                                                                 std::to_string(version);
    for (size_t i = 0; i < std::size(colonnes); ++i) {
      noms += std::string(", ") + colonnes[i];
      vals += ", " + valeurs[i];
    }
    Executer("INSERT INTO LIGNE_CAISSE (" + noms + ") VALUES (" + vals + ")");
    RapportLigneCaisse.push_back(Format("Rubrique %d ajoutée à la ligne \"%s\" de la caisse \"%s\"", rub, ld, tb));
  } else if (M.Commande == "AMOD" && existe) {
    std::string sets = "PODC_VERSION_CAISSE = " + std::to_string(version);
    for (size_t i = 0; i < std::size(colonnes); ++i) sets += std::string(", ") + colonnes[i] + " = " + valeurs[i];
    Executer("UPDATE LIGNE_CAISSE SET " + sets + " WHERE " + cle);
    RapportLigneCaisse.push_back(Format("Rubrique %d de la ligne \"%s\" de la caisse \"%s\" mise à jour", rub, ld, tb));
  }
}

void TMajPaie::TraiterFichierDonnees(const TypeMajPaie& M) {
  const std::string nom = Element(ElementsMajPaie(M.Valeur), 1);
  // The type is judged by the last four characters in any case, "X.GRI" as well as "x.gri". A
  // shorter name gives an empty extension and is refused, like other extensions, without a report
  // line.
  const std::string extension = LowerCase(nom.size() >= 4 ? nom.substr(nom.size() - 4) : std::string());
  if (extension != ".gri" && extension != ".cai") return;
  // The name is taken relative to RepertoireBase and matched without regard to case.
  const std::string fichier = KELFichier::TrouverSansCasse((fs::path(RepertoireBase()) / nom).string());
  TStringList lignes;
  const bool fait = extension == ".gri" ? ImporterFichierGrilles(fichier, lignes, false)
                                        : ImporterFichierCaisses(fichier, lignes, "DB_C_PAIE");
  // An import that returns false is reported as not done and the run goes on to the next line. The
  // importer's own messages follow this one, so they read as its details.
  RapportFicDonnees.push_back(Format(fait ? "Importation du fichier %s effectuée." : "Importation du fichier %s non effectuée.",
                                     nom));
  RapportFicDonnees.insert(RapportFicDonnees.end(), lignes.begin(), lignes.end());
}

// Gathers the handlers' lists under their headings, in a fixed order that does not depend on the
// order of the lines.
void TMajPaie::Rapport() {
  FErreurs.Caption = "Rapport de mise à jour du paramétrage de paie";
  FErreurs.TitreImpression = FErreurs.Caption;
  TListeErreurs& liste = FErreurs.Liste();
  liste.Vider();
  const std::pair<const char*, const TStringList*> parties[] = {
      {"RUBRIQUES :", &RapportRubrique},
      {"PLANS DE PAIE :", &RapportPlanPaie},
      {"LIBELLES :", &RapportLibelle},
      {"LIBELLES DUCS :", &RapportLibelleDucs},
      {"PARAMETRAGE OD DUCS :", &RapportParamODDucs},
      {"VARIABLES :", &RapportVariable},
      {"FICHIERS DE DONNEES :", &RapportFicDonnees},
      {"SUPPRESSIONS DE RUBRIQUES EN BASE STANDARD UTILISÉES DANS LES PLANS DE PAIE PERSO:", &RapportSuppRubrique},
      {"LIGNES DE CAISSE :", &RapportLigneCaisse}};
  for (const auto& [titre, lignes] : parties) {
    // A domain without changes gets no heading. When all the lists are empty, the window's list
    // stays empty too and nothing is shown.
    if (lignes->empty()) continue;
    liste.Ajouter(titre);
    for (const std::string& l : *lignes) liste.Ajouter(l);
    liste.Ajouter("");
  }
  if (!liste.EstVide()) FErreurs.AfficherModal();
}

}  // namespace kel
