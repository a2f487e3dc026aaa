// The copy of a dossier's accounting base into its web copy (see U_RestaurerSQL.h).
#include "integration/sauvegarde/U_RestaurerSQL.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/Fields.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DossiersSQL.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELZip.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "integration/sauvegarde/SondeTable.h"
#include "ui/TAttente.h"

namespace fs = std::filesystem;

namespace kel {

namespace restsql {

// Columns the web copy keeps for itself.
bool ColonneJamaisCopiee(const std::string& Colonne) {
  // CopierTable leaves these columns out of its INSERT. Five of them are filled at the end of
  // Copier: the two fiscal year dates and the three codes ending in _MDB. The other three are not
  // written by the copy. Names here must be in capitals, since the column is put in upper case
  // before the comparison.
  static const char* const colonnes[] = {"PAR_DEB_EX0",  "PAR_FIN_EX0", "ECR_CODE_MDB",     "LE_CODE_MDB",
                                         "ECH_CODE_MDB", "PAR_IVOLTA",  "PAR_CHOIX_SAISIE", "PAR_CHOIX_TABLEAU_DE_BORD"};
  const std::string c = UpperCase(Colonne);
  for (const char* nom : colonnes)
    if (c == nom) return true;
  return false;
}

// The wait window's text for a source table, whatever the case of its name. A table the map does
// not list gets the general "Traitement des données", so a new table needs no entry to be copied.
std::string TexteTable(const std::string& Table) {
  static const std::map<std::string, const char*> textes = {
      {"SECTION_ANA", "Traitement de l'analytique"},
      {"ANALYTIQUE", "Traitement de l'analytique"},
      {"HISTO_ANALYTIQUE", "Traitement de l'analytique"},
      {"LIGNE_REPARTITION", "Traitement de l'analytique"},
      {"CLE_REPARTITION", "Traitement de l'analytique"},
      {"COMPTE", "Traitement des comptes"},
      {"JOURNAL", "Traitement des journaux"},
      {"BALANCE", "Traitement de la balance"},
      {"ARCHIVAGE", "Traitement de l'archivage"},
      {"ARCHIVAGE_NOTES", "Traitement des notes archivées"},
      {"ECRITURE", "Traitement des écritures"},
      {"LIGNE_ECRITURE", "Traitement des lignes d'écritures"},
      {"HISTO_ECRITURE", "Traitement de l'historique"},
      {"HISTO_LIGNE_ECRITURE", "Traitement de l'historique"},
      {"ECHEANCE", "Traitement des échéances"},
      {"PARAMETRE", "Traitement des paramètres"},
      {"RELEVE_BQ", "Traitement des relevés"},
      {"TIERS", "Traitement des tiers"},
      {"ECRITURE_TYPE", "Traitement des écritures types"},
      {"LIGNE_TYPE", "Traitement des écritures types"},
      {"TVA", "Traitement de la TVA"},
      {"AUTRE_COMPTE_HT", "Traitement des comptes HT"},
      {"REGROUPEMENT", "Traitement des regroupements"},
      {"BANQUE", "Traitement des banques"},
      {"UNITE_COMPTE", "Traitement des unités de compte"}};
  const auto it = textes.find(UpperCase(Table));
  return it == textes.end() ? std::string("Traitement des données") : std::string(it->second);
}

// Writes a date as the SQL function call the queries here use: 5 March 2024 gives
// DATESERIAL(2024,3,5). Only year, month and day are written; a time of day is dropped.
std::string DateSerial(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return Format("DATESERIAL(%d,%d,%d)", a, m, j);
}

// "dd/mm/yyyy" read by its positions.
void LireDateTexte(const std::string& Texte, int& Annee, int& Mois, int& Jour) {
  // The length is tested first, so that substr cannot start past the end of a short or empty text.
  // "31/12/2024" gives 31 from position 0, 12 from position 3 and 2024 from position 6. The
  // separators are not looked at, nor whether the day and month exist in the calendar.
  if (Texte.size() < 10 || !TryStrToInt(Texte.substr(0, 2), Jour) || !TryStrToInt(Texte.substr(3, 2), Mois) ||
      !TryStrToInt(Texte.substr(6, 4), Annee))
    throw EGestion(Format("Date d'exercice \"%s\" incorrecte !", Texte));
}


// A firm setting held as text: "O" (oui) is true, as a Boolean text is.
bool ReglageVrai(const TField& Champ) {
  const std::string texte = UpperCase(Trim(Champ.AsString()));
  // For text other than "1" and "-1" the first letter decides: "oui", "True" and "Yes" are true,
  // while "N", "0" and an empty text are false.
  return !texte.empty() && (texte[0] == 'O' || texte[0] == 'T' || texte[0] == 'Y' || texte == "1" || texte == "-1");
}

// Goes to the first of the next month and steps back one day, so month lengths and leap years need
// no table: (2024, 2) gives 1 March 2024 less one day, 29 February.
TDateTime FinDeMois(int Annee, int Mois) { return IncMonth(EncodeDate(Annee, Mois, 1), 1) - 1; }

// Removes the files lying directly in the folder; subfolders and the folder itself stay. A missing
// folder is no error, and a file that cannot be removed is passed over in silence.
void SupprimerFichiersDe(const std::string& Repertoire) {
  std::error_code ec;
  if (!fs::is_directory(Repertoire, ec)) return;
  for (const auto& e : fs::directory_iterator(Repertoire, ec))
    if (e.is_regular_file(ec)) fs::remove(e.path(), ec);
}

// The description file's "NAME=value" lines.
std::map<std::string, std::string> LireDescription(const std::string& Fichier) {
  std::ifstream f(Fichier, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  std::map<std::string, std::string> valeurs;
  // The text is converted from ANSI before it is cut into lines, so names and values come out in
  // the program's own encoding. A file that could not be opened has given an empty text by now,
  // hence no values.
  std::stringstream flux(pagescode::DepuisANSI(s.str()));
  for (std::string l; std::getline(flux, l);) {
    // The file is read in binary mode, so the carriage return of a Windows line end is still there
    // and would otherwise end up in the value.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const size_t egal = l.find('=');
    if (egal == std::string::npos || l.empty() || l[0] == '#') continue;
    // The cut is at the first "=", so "A=b=c" gives "b=c" for A. emplace keeps the first value
    // when a name comes twice. Names are put in capitals, so look-ups must use capitals too.
    valeurs.emplace(UpperCase(l.substr(0, egal)), l.substr(egal + 1));
  }
  return valeurs;
}

}  // namespace restsql

// Connects to the server itself, with an empty database name, because Executer uses this
// connection to create the database. The address setting may carry a port after a colon.
std::unique_ptr<TKELDataBase> ConnexionServeurCopiesWeb() {
  const std::string adresse = Trim(ParametrageCommun().SrvSQLIVolte);
  const size_t deuxPoints = adresse.find(':');
  std::string port;
  int32_t n = 0;
  // The port is kept as text but only when it reads as a number: "serveur:3307" gives port "3307",
  // "serveur:abc" an empty one.
  if (deuxPoints != std::string::npos && TryStrToInt(Trim(adresse.substr(deuxPoints + 1)), n))
    port = Trim(adresse.substr(deuxPoints + 1));
  const TCompteSysteme compte = CompteSystemeSQL();
  // Without a colon deuxPoints is npos, and substr then returns the whole address.
  return KELBdd::CreerConnexionMariaDB("", adresse.substr(0, deuxPoints), port, compte.Utilisateur, compte.MotDePasse,
                                       RepertoireBase(), "DB_D_IVOLTA.STRUCT", true);
}

TRestaurerSQL::TRestaurerSQL() = default;
TRestaurerSQL::~TRestaurerSQL() = default;

// Does nothing without a wait window, so the copy can run unattended. An empty text leaves the one
// on display.
void TRestaurerSQL::Progression(const std::string& Texte, int Maximum, int Position) {
  if (Attente == nullptr) return;
  if (!Texte.empty()) Attente->SetTexte(Texte);
  Attente->SetValeurMax(Maximum);
  Attente->SetPosition(Position);
}

// Prepares the web database, then picks the source: the open accounting base when the dossier is
// on the server, else the base read by CopierDepuisArchive. MySQLDataBase must be set before
// either path, since Copier and CopierTable write through it.
void TRestaurerSQL::Executer() {
  if (!DossierOuvert()) throw EGestion("Le dossier doit être ouvert pour activer son accès sur le web !");
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  const std::string code = CodeDossierEnCours();
  // Closes the web connection however Executer ends, by a return or by an exception. Its
  // destructor swallows errors because one leaving it, above all while another exception is
  // unwinding, would end the program.
  struct TFermeture {
    ~TFermeture() {
      try {
        ConnexionCollaborateur().FermerCommunMySQL();
      } catch (const std::exception&) {
      }
    }
  } fermeture;

  if (!MajWeb) {
    // The web copy's database is made before it is opened: its opening fills in the tables of the structure.
    std::unique_ptr<TKELDataBase> serveur = ConnexionServeurCopiesWeb();
    KELBdd::CreerBase(*serveur, nullptr, "d_" + LowerCase(code), "");
  }
  // A web copy that does not open ends the restore without an exception; nothing has been emptied
  // or copied at this point.
  if (!compta.OuvrirDossierMySQL(true)) return;
  TKELDataBase& web = compta.MySQLDataBaseDB_D_COMPTA();
  if (!MajWeb) {
    // The delivered script completes the tables when the Base folder has one.
    const std::string script = RepertoireBase() + "/d_compta.sql";
    if (fs::exists(script)) {
      // The script's errors come back as text. Any text stops the restore here, before Copier
      // empties the first table.
      std::string erreurs;
      KELBdd::ExecuterRequeteFichier(&web, script, erreurs);
      if (!erreurs.empty())
        throw EGestion("Erreur pendant la restauration du dossier dans la base MySQL : \r\n" + erreurs);
    }
  }
  if (!web.Connected()) return;
  // The base belongs to the data module; this is just a pointer to it, for the methods that
  // follow.
  MySQLDataBase = &web;
  if (DossierExisteSurServeur(code)) {
    // The dates are put into text as dd/mm/yyyy because LireDateTexte reads them back by position
    // at the end of Copier. An archive supplies them in its description file instead.
    DOS_DEB_EX0 = FormatDateTime("dd/mm/yyyy", DebutExercice());
    DOS_FIN_EX0 = FormatDateTime("dd/mm/yyyy", FinExercice());
    TKELDataBase* source = TKELDataBase::ChercherDataBase("DB_D_COMPTA");
    if (source == nullptr) throw EGestion("Base de données \"DB_D_COMPTA\" manquante !");
    Copier(*source);
  } else {
    CopierDepuisArchive();
  }
}

// With MajWeb the base is read where it stands, in the dossier's own folder. Otherwise Fichier is
// extracted into a temporary folder and its description is checked before its base is opened.
void TRestaurerSQL::CopierDepuisArchive() {
  const TParametrageCommun& p = ParametrageCommun();
  std::string repertoire;
  if (MajWeb) {
    repertoire = RepDossierCompta();
    DOS_DEB_EX0 = FormatDateTime("dd/mm/yyyy", DebutExercice());
    DOS_FIN_EX0 = FormatDateTime("dd/mm/yyyy", FinExercice());
  } else {
    if (Fichier.empty()) throw EGestion("Fichier incorrect !");
    const std::string nom = fs::path(Fichier).filename().string();
    // The folder takes the file's name up to the first dot: "ABC.2024.zip" extracts into "ABC".
    repertoire = p.RepTemporaire + "/" + nom.substr(0, nom.find('.'));
    // Emptied before extraction, so that a description left by an earlier run is not counted among
    // those looked for below.
    restsql::SupprimerFichiersDe(repertoire);
    std::error_code ec;
    fs::create_directories(repertoire, ec);
    if (!KELZip::ExtraireArchive(Fichier, repertoire, false, ""))
      throw EGestion("Structure du fichier de sauvegarde incorrecte !");
    std::vector<std::string> descriptions;
    for (const auto& e : fs::directory_iterator(repertoire, ec))
      if (e.is_regular_file() && UpperCase(e.path().extension().string()) == ".SVD")
        descriptions.push_back(e.path().string());
    // Exactly one description is accepted: with none the dossier cannot be identified, and with
    // two it would be unclear which one speaks for the base.
    if (descriptions.size() != 1) {
      restsql::SupprimerFichiersDe(repertoire);
      throw EGestion("Structure du fichier de sauvegarde incorrecte !");
    }
    std::map<std::string, std::string> description = restsql::LireDescription(descriptions[0]);
    // A name missing from the description gives an empty text here. LireDateTexte later refuses an
    // empty date.
    DOS_DEB_EX0 = description["DOS_DEB_EX0"];
    DOS_FIN_EX0 = description["DOS_FIN_EX0"];
    // Keeps one dossier's data out of another's web copy. Case does not matter, and a description
    // without a code is refused as well, its empty text differing from the current code.
    if (UpperCase(description["DOS_CODE"]) != UpperCase(CodeDossierEnCours())) {
      restsql::SupprimerFichiersDe(repertoire);
      throw EGestion(Format("Code dossier présent dans le VRS différent du code dossier en cours (%s)!", Fichier));
    }
  }
  // Guards the clean-up after the copy: a folder that is the dossier's own must not be emptied.
  // Both paths are made canonical first, so that a link or a ".." does not make one folder look
  // like two.
  const bool copieTemporaire =
      !MajWeb && fs::weakly_canonical(repertoire) != fs::weakly_canonical(fs::path(RepDossierCompta()));
  // The source connection lives inside the try block, so it is destroyed before either clean-up
  // below removes the file it was reading.
  try {
    // The extracted base is read as the dossier's Jet file it was; its password is the program's own.
    std::unique_ptr<TKELDataBase> source = KELBdd::CreerConnexion(
        repertoire + "/D_COMPTA.MDB", "DB_D_COMPTA_PUBLICATION", true, "", RepertoireBase(), "DB_D_COMPTA.STRUCT");
    Copier(*source);
  } catch (...) {
    if (copieTemporaire) restsql::SupprimerFichiersDe(repertoire);
    throw;
  }
  if (copieTemporaire) {
    restsql::SupprimerFichiersDe(repertoire);
    std::error_code ec;
    // The archive goes only after a complete copy and when EffacerFichier asks for it; after an
    // exception it is still there for another attempt.
    if (EffacerFichier) fs::remove(Fichier, ec);
  }
}

// Replaces the web copy's contents: the tables are emptied, refilled from Source, then the columns
// CopierTable leaves out are set. A first copy (MajWeb false) also handles tables that an update
// neither empties nor copies.
void TRestaurerSQL::Copier(TKELDataBase& Source) {
  // Both tables are emptied on the web side in any case; the counts only spare a copy when the
  // source has no rows.
  const bool analytique = KELBdd::CompterNbEnregTable(Source, "ANALYTIQUE") > 0;
  const bool echeance = KELBdd::CompterNbEnregTable(Source, "ECHEANCE") > 0;
  const bool premiere = !MajWeb;
  const bool histo = premiere && ParHistoWeb != 0;

  if (PubliWeb) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Source, "SELECT PAR_MODE_PUBLICATION_IVOLTE, PAR_DATE_VALEUR_IVOLTE FROM PARAMETRE_COMPTA");
    if (!q->Eof()) {
      // The mode is stored as text; an empty one is real time.
      int32_t mode = 0;
      if (!TryStrToInt(Trim(q->FieldByName("PAR_MODE_PUBLICATION_IVOLTE").AsString()), mode)) mode = 0;
      // A number outside the known modes falls back to real time instead of being cast to a value
      // the enumeration does not have.
      ModePublication = mode >= mpTempsReel && mode <= mpDatePerso ? static_cast<TModePublicationWeb>(mode) : mpTempsReel;
      DateValeur = q->FieldByName("PAR_DATE_VALEUR_IVOLTE").IsNull() ? 0 : q->FieldByName("PAR_DATE_VALEUR_IVOLTE").AsDateTime();
    }
    // Covers an empty date as well as a settings table without a row. CopierParMois needs a real
    // date here: with 0 its loop would not run once, leaving the entries empty.
    if (DateValeur == 0) DateValeur = FinExerciceNPlus(1);
  }

  std::vector<std::string> aVider = {"ARCHIVAGE", "ARCHIVAGE_NOTES", "BALANCE", "JOURNAL", "ECRITURE", "LIGNE_ECRITURE",
                                     "COMPTE", "ANALYTIQUE", "ECHEANCE", "SECTION_ANA", "PARAMETRE", "TIERS",
                                     "ECRITURE_TYPE", "LIGNE_TYPE", "TVA", "REGROUPEMENT", "LIGNE_REPARTITION",
                                     "CLE_REPARTITION", "BANQUE"};
  // These tables are refilled only on a first copy, so an update must leave their rows alone. Keep
  // this list in step with the copies below: a table emptied but not copied ends up empty, and one
  // copied but not emptied would receive its rows on top of the old ones.
  if (premiere)
    for (const char* t : {"HISTO_ECRITURE", "HISTO_LIGNE_ECRITURE", "RELEVE_BQ", "AUTRE_COMPTE_HT", "HISTO_ANALYTIQUE",
                          "RECO_TIERS", "FONCTION"})
      aVider.push_back(t);
  for (const char* t : {"CERFA_TVA", "LIGNE_CERFA_TVA", "UNITE_COMPTE"}) aVider.push_back(t);
  // A table the web copy lacks is passed over, as CopierTable does, so that the DELETE does not
  // stop the whole restore.
  for (const std::string& t : aVider)
    if (TableRepondSonde(*MySQLDataBase, t)) KELBdd::ExecuterSQL(*MySQLDataBase, "DELETE " + t + ".* FROM " + t);

  for (const char* t : {"SECTION_ANA", "COMPTE", "JOURNAL", "BALANCE", "ARCHIVAGE", "ARCHIVAGE_NOTES"})
    CopierTable(Source, t, t, "");
  // A publication stops at the value date and goes month by month; without one both tables are
  // copied whole, whatever their dates.
  if (PubliWeb) {
    CopierParMois(Source, "ECRITURE");
    CopierParMois(Source, "LIGNE_ECRITURE");
  } else {
    CopierTable(Source, "ECRITURE", "ECRITURE", "");
    CopierTable(Source, "LIGNE_ECRITURE", "LIGNE_ECRITURE", "");
  }
  if (histo) {
    CopierHistoParMois(Source, "HISTO_ECRITURE");
    CopierHistoParMois(Source, "HISTO_LIGNE_ECRITURE");
  }
  if (echeance) CopierTable(Source, "ECHEANCE", "ECHEANCE", "");
  if (analytique) CopierTable(Source, "ANALYTIQUE", "ANALYTIQUE", "");
  if (analytique && histo) CopierTable(Source, "HISTO_ANALYTIQUE", "HISTO_ANALYTIQUE", "");
  // The parameters have different table names on the two sides, as FONCTION has below; elsewhere
  // the names are the same.
  CopierTable(Source, "PARAMETRE", "PARAMETRE_COMPTA", "");
  if (premiere) CopierTable(Source, "RELEVE_BQ", "RELEVE_BQ", "");
  for (const char* t : {"TIERS", "ECRITURE_TYPE", "LIGNE_TYPE", "TVA"}) CopierTable(Source, t, t, "");
  if (premiere) CopierTable(Source, "AUTRE_COMPTE_HT", "AUTRE_COMPTE_HT", "");
  for (const char* t : {"REGROUPEMENT", "LIGNE_REPARTITION", "CLE_REPARTITION"}) CopierTable(Source, t, t, "");
  if (premiere) CopierTable(Source, "FONCTION", "FONCTION_IVOLTA", "");
  CopierTable(Source, "BANQUE", "BANQUE", "");
  if (premiere) CopierTable(Source, "RECO_TIERS", "RECO_TIERS", "");
  for (const char* t : {"CERFA_TVA", "LIGNE_CERFA_TVA", "UNITE_COMPTE"}) CopierTable(Source, t, t, "");

  // The three _MDB columns record each row's source code. They can only be set once the rows are
  // in, and they are set on the whole table.
  KELBdd::ExecuterSQL(*MySQLDataBase, "UPDATE ECRITURE SET ECR_CODE_MDB = ECR_CODE");
  KELBdd::ExecuterSQL(*MySQLDataBase, "UPDATE LIGNE_ECRITURE SET LE_CODE_MDB = LE_CODE");
  KELBdd::ExecuterSQL(*MySQLDataBase, "UPDATE ECHEANCE SET ECH_CODE_MDB = ECH_CODE");
  int a = 0, m = 0, j = 0;
  restsql::LireDateTexte(DOS_DEB_EX0, a, m, j);
  // The date is written without leading zeros: "01/01/2024" becomes '2024-1-1', which MariaDB
  // reads as a date. PARAMETRE must have been copied before, or there is no row to update.
  KELBdd::ExecuterSQL(*MySQLDataBase, Format("UPDATE PARAMETRE SET PAR_DEB_EX0 = '%d-%d-%d' ", a, m, j));
  restsql::LireDateTexte(DOS_FIN_EX0, a, m, j);
  KELBdd::ExecuterSQL(*MySQLDataBase, Format("UPDATE PARAMETRE SET PAR_FIN_EX0 = '%d-%d-%d' ", a, m, j));
  Progression("Fin du transfert des données.", 100, 100);
}

// Copies one of the two entry tables in monthly slices, from the start of the fiscal year to
// DateValeur. From 1 January to 15 March 2024 it makes three: 1 to 31 January, 1 to 29 February, 1
// to 15 March. The joins and subqueries run on the source, not on the web copy.
void TRestaurerSQL::CopierParMois(TKELDataBase& Source, const std::string& Table) {
  const bool ecriture = Table == "ECRITURE";
  TDateTime premier = DebutExercice();
  // The value date's own day is copied, also when it is the first day of a month.
  while (premier <= DateValeur) {
    int a = 0, m = 0, j = 0, av = 0, mv = 0, jv = 0;
    DecodeDate(premier, a, m, j);
    DecodeDate(DateValeur, av, mv, jv);
    // The month of the value date stops at that day; earlier months run to their end.
    const TDateTime dernier = (a == av && m == mv) ? EncodeDate(a, m, jv) : restsql::FinDeMois(a, m);
    int ad = 0, md = 0, jd = 0;
    DecodeDate(dernier, ad, md, jd);
    std::string condition;
    switch (ModePublication) {
      case mpTempsReel:
        // An entry holds its year and month, while the day is on its lines (LE_JOUR). In this mode
        // headers are therefore chosen by month alone and lines by exact day, through the join.
        condition = ecriture ? Format("WHERE ECR_ANNEE = %d AND ECR_MOIS = %d", a, m)
                             : Format("INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE "
                                      "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= DATESERIAL(%d, %d, %d) AND "
                                      "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(%d, %d, %d)",
                                      a, m, j, ad, md, jd);
        break;
      case mpValidationEcr:
        // Keeps the entries whose validation date is set and not after the value date, and which
        // have a line in the slice. The IN subquery returns a header once; a plain join would
        // repeat it for each of its lines.
        condition =
            ecriture
                ? Format("WHERE ECR_CODE IN (SELECT DISTINCT ECRITURE.ECR_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE "
                         "ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (ECR_DATE_VAL <> 0) AND (ECR_DATE_VAL <= "
                         "DATESERIAL(%d, %d, %d)) AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= DATESERIAL(%d, %d, %d) "
                         "AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(%d, %d, %d)) ",
                         av, mv, jv, a, m, j, ad, md, jd)
                : Format("WHERE LE_CODE IN (SELECT DISTINCT LIGNE_ECRITURE.LE_CODE FROM LIGNE_ECRITURE INNER JOIN "
                         "ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE (ECR_DATE_VAL <> 0) AND "
                         "(ECR_DATE_VAL <= DATESERIAL(%d, %d, %d)) AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= "
                         "DATESERIAL(%d, %d, %d) AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(%d, %d, %d)) ",
                         av, mv, jv, a, m, j, ad, md, jd);
        break;
      default:
        // Same choice by line date as the validation mode, without the test on the validation
        // date.
        condition =
            ecriture
                ? Format("WHERE ECR_CODE IN (SELECT DISTINCT ECRITURE.ECR_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE "
                         "ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) "
                         ">= DATESERIAL(%d, %d, %d) AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(%d, %d, "
                         "%d))",
                         a, m, j, ad, md, jd)
                : Format("WHERE LE_CODE IN (SELECT DISTINCT LE_CODE FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON "
                         "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) >= "
                         "DATESERIAL(%d, %d, %d) AND DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(%d, %d, %d))",
                         a, m, j, ad, md, jd);
        break;
    }
    CopierTable(Source, Table, Table, condition, Format(" %.2d/%d", m, a));
    // Moves on from the end of the calendar month, even when the slice stopped earlier, so the
    // pass holding the value date is the last. A fiscal year starting mid-month has its later
    // slices start on the 1st.
    premier = restsql::FinDeMois(a, m) + 1;
  }
}

// Copies the history in monthly slices up to, but not including, the start of the current fiscal
// year. Starting from 1 January 2023 with a year opening on 1 January 2024, it makes twelve
// passes, 01/2023 to 12/2023.
void TRestaurerSQL::CopierHistoParMois(TKELDataBase& Source, const std::string& Table) {
  const bool entete = Table == "HISTO_ECRITURE";
  // ParHistoWeb is the number handed to DebutExerciceNMoins, with -1 passed as 0. The value 0
  // itself does not get here, since Copier then skips the history.
  TDateTime premier = DebutExerciceNMoins(ParHistoWeb == -1 ? 0 : ParHistoWeb);
  const TDateTime debut = DebutExercice();
  while (premier < debut) {
    int a = 0, m = 0, j = 0, ad = 0, md = 0, jd = 0;
    DecodeDate(premier, a, m, j);
    DecodeDate(restsql::FinDeMois(a, m), ad, md, jd);
    // Headers go through IN so that each comes once. Lines can use a plain join, since a line has
    // one header and is not repeated by it.
    const std::string condition =
        entete ? Format(" WHERE HE_CODE IN (SELECT DISTINCT HISTO_ECRITURE.HE_CODE FROM HISTO_ECRITURE INNER JOIN "
                        "HISTO_LIGNE_ECRITURE on HISTO_ECRITURE.HE_CODE = HISTO_LIGNE_ECRITURE.HE_CODE WHERE "
                        "DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) >= DATESERIAL(%d, %d, %d) AND DATESERIAL(HE_ANNEE, "
                        "HE_MOIS, HLE_JOUR) <= DATESERIAL(%d, %d, %d))",
                        a, m, j, ad, md, jd)
               : Format(" INNER JOIN HISTO_ECRITURE ON HISTO_LIGNE_ECRITURE.HE_CODE = HISTO_ECRITURE.HE_CODE  WHERE "
                        "(DATESERIAL(HE_ANNEE, HE_MOIS, HLE_JOUR) >= DATESERIAL(%d, %d, %d) AND DATESERIAL(HE_ANNEE, "
                        "HE_MOIS, HLE_JOUR) <= DATESERIAL(%d, %d, %d))",
                        a, m, j, ad, md, jd);
    CopierTable(Source, Table, Table, condition, Format(" %.2d/%d", m, a));
    premier = restsql::FinDeMois(a, m) + 1;
  }
}

// Turns one source field into the SQL text of its value in the INSERT. The source field's type
// chooses the form; the destination's type matters only for an empty text. Some settings then
// replace the result with the firm's value or the value date.
std::string TRestaurerSQL::Litteral(const std::string& Colonne, TFieldType TypeDestination, const TKELQuery& Requete,
                                    int32_t IndexSource) const {
  // A column the source does not have takes the web copy's default (NULL where it has none).
  if (IndexSource < 0) return "DEFAULT";
  const TField& champ = *Requete.Fields()[IndexSource];
  const std::string nom = UpperCase(Colonne);
  const KELValSQL& jet = KELValSQLJet::Instance();
  std::string valeur;
  switch (champ.DataType()) {
    case ftBoolean:
      valeur = champ.AsBoolean() ? "1" : "0";
      break;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
      valeur = KELValSQL::Monnaie(Currency::DepuisDouble(champ.AsFloat()));
      break;
    case ftDate:
    case ftTime:
    case ftDateTime:
      valeur = restsql::DateSerial(champ.AsDateTime());
      break;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftAutoInc:
      // A number column takes 0 for an empty value: the server refuses an empty text there.
      valeur = champ.AsString().empty() ? std::string("0") : champ.AsString();
      break;
    default: {
      std::string texte = champ.AsString();
      // An empty text for a number or a date of the web copy, which the server refuses as text.
      if (Trim(texte).empty()) {
        switch (TypeDestination) {
          case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftAutoInc: case ftFloat:
          case ftCurrency: case ftBCD: case ftBoolean:
            return "0";
          case ftDate: case ftTime: case ftDateTime:
            return "NULL";
          default:
            break;
        }
      }
      // Codes lose their surrounding spaces, " 411 " becoming "411", so that the same code
      // compares equal from one table to another. Other texts keep theirs.
      if (nom.find("_CODE") != std::string::npos) texte = Trim(texte);
      valeur = jet.Texte(texte);
      break;
    }
  }
  // The settings where the dossier follows the firm ("C") take the firm's value.
  static const std::map<std::string, std::string> suitCabinet = {
      {"PAR_DUP_INT", "CAB_DUP_INT"}, {"PAR_RAZ_LIB", "CAB_RAZ_LIB"}, {"PAR_RAZ_NUM_CPT", "CAB_RAZ_NUM_CPT"}};
  // The value found by type stands unless the setting is "C" or empty. With "C", the first
  // character of the firm's setting is taken: "Oui" gives 'O'. An empty one becomes 'N'.
  if (const auto it = suitCabinet.find(nom); it != suitCabinet.end()) {
    const std::string texte = champ.AsString();
    if (texte == "C")
      valeur = jet.Texte(utf8::Debut(
          DataModuleBDDCompta().TableCABINET_PARAMETRE()->FieldByName(it->second).AsString(), 1));
    else if (texte.empty())
      valeur = jet.Texte("N");
  } else if (nom == "PAR_ECH") {
    // Same rule as above, but the firm's setting may be written in several ways, so ReglageVrai
    // reduces it to 'O' or 'N'.
    const std::string texte = champ.AsString();
    if (texte == "C")
      valeur = jet.Texte(restsql::ReglageVrai(DataModuleBDDCompta().TableCABINET_PARAMETRE()->FieldByName("CAB_ECH"))
                             ? "O"
                             : "N");
    else if (texte.empty())
      valeur = jet.Texte("N");
  } else if (nom == "ECR_DATE_VALEUR_IVOLTE" && PubliWeb && ModePublication != mpTempsReel) {
    // Outside real time, published entries carry the date of this publication in place of the
    // source's own.
    valeur = restsql::DateSerial(DateValeur);
  }
  return valeur;
}

// Copies the rows Condition selects from TableSource into Destination, matching columns by name.
// Destination is not emptied here, which lets the monthly copies call it once per slice; Copier
// must have emptied it first. Mois is only added to the progress text.
void TRestaurerSQL::CopierTable(TKELDataBase& Source, const std::string& Destination, const std::string& TableSource,
                                const std::string& Condition, const std::string& Mois) {
  // A table this program's structures do not carry on one side is left out.
  if (!TableRepondSonde(Source, TableSource) || !TableRepondSonde(*MySQLDataBase, Destination)) {
    KELLog::Ecrire("TRestaurerSQL", Format("Table %s ou %s absente : non copiée", TableSource, Destination));
    return;
  }
  // Selecting TableSource.* keeps out the columns of a table joined by Condition: LIGNE_ECRITURE
  // joined to ECRITURE would otherwise bring ECR_CODE twice.
  std::string requete = "SELECT " + TableSource + ".* FROM " + TableSource;
  if (!Condition.empty()) requete += " " + Condition;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Source, requete);
  // The destination's columns, in the copy's order.
  std::vector<std::string> colonnes;
  // Shares its index with colonnes and mappage: entry i of each describes the same destination
  // column, so a column skipped in one must be skipped in all.
  std::vector<TFieldType> types;
  {
    // The false condition returns no row but still describes the columns, so the INSERT follows
    // the web copy's actual structure.
    std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(*MySQLDataBase, "SELECT * FROM " + Destination + " WHERE 1 = 0");
    for (int i = 0; i < d->FieldCount(); ++i) {
      const std::string nom = d->Fields()[i]->FieldName();
      if (restsql::ColonneJamaisCopiee(nom)) continue;
      colonnes.push_back(nom);
      types.push_back(d->Fields()[i]->DataType());
    }
  }
  std::string entete = "INSERT INTO " + Destination + " (";
  for (size_t i = 0; i < colonnes.size(); ++i) entete += (i == 0 ? "" : ",") + colonnes[i];
  entete += ") VALUES ";

  int position = 0;
  Progression(restsql::TexteTable(TableSource) + Mois, q->RecordCount(), 0);
  std::vector<int32_t> mappage;
  std::string tuples;
  int nbTuples = 0;
  // Sends the waiting rows as one INSERT. With none it must do nothing, since the heading alone,
  // ending in VALUES, is not a valid statement.
  const auto envoyer = [&] {
    if (nbTuples == 0) return;
    KELBdd::ExecuterSQL(*MySQLDataBase, entete + tuples);
    tuples.clear();
    nbTuples = 0;
  };
  Source.DebutBlocTransactionnel(false);
  try {
    for (; !q->Eof(); q->Next()) {
      // Built on the first row and reused for the others, which spares a search by name for each
      // value. An index of -1 marks a column the source lacks, for which Litteral writes DEFAULT.
      if (mappage.empty()) {
        for (const std::string& colonne : colonnes) {
          const TField* champ = q->FindField(colonne);
          // The field may be known under its table-qualified name instead of the plain one.
          if (champ == nullptr) champ = q->FindField(Destination + "." + colonne);
          int32_t index = -1;
          if (champ != nullptr)
            for (int i = 0; i < q->FieldCount(); ++i)
              if (q->Fields()[i] == champ) index = i;
          mappage.push_back(index);
        }
      }
      std::string tuple = "(";
      for (size_t i = 0; i < colonnes.size(); ++i) tuple += (i == 0 ? "" : ",") + Litteral(colonnes[i], types[i], *q, mappage[i]);
      tuple += ")";
      tuples += (nbTuples == 0 ? "" : ",") + tuple;
      // Rows go in groups of 250, which saves round trips while bounding the statement's length.
      // 600 rows give 250, 250 and then 100 by the call after the loop.
      if (++nbTuples == 250) envoyer();
      if (Attente != nullptr) Attente->SetPosition(++position);
    }
    envoyer();
  } catch (...) {
    // The block opened on Source must be closed on both ways out: cancelled here before the error
    // goes on to the caller, ended normally below.
    Source.AnnulerBlocTransactionnel();
    throw;
  }
  Source.FinBlocTransactionnel();
}

}  // namespace kel
