// The recognition keyword settings' rules (see the header).
#include "platformlink/U_ParamZonesOCR.h"

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// The position in this array is the tab index that ChargerListe and TitreSaisie use, so captions
// and kinds must stay in the order of the window's tabs. Type is written as it stands into RO_TYPE
// and into the filter; changing one would hide the keywords already stored under it, and the web
// copy's column holds 10 characters at most.
const std::array<TOngletZonesOCR, 7> OngletsZonesOCR = {{
    {"Pièce", "PIECE"},
    {"HT", "HT"},
    {"TVA", "TVA"},
    {"TTC", "TTC"},
    {"Date", "DATE"},
    {"Avoir", "AVOIR"},
    {"Séparateur", "SEPFACT"},
}};

const char* const TParamZonesOCR::Aide =
    "Aide sur le paramétrage : \r\n\r\nLes mots clés sont à saisir en majuscule sans accent.\r\n\r\nRègle de "
    "détection du numéro de pièce : \r\nLe numéro de facture doit contenir au minimum 3 chiffres\r\nLe numéro de "
    "facture peut commencer par 3 lettres\r\n\r\nOnglet Date : liste les mots qui sont exclus lors de la "
    "reconnaissance de la date.\r\n\r\nOnglet Avoir : liste les mots qui permettent d'identifier un avoir. Les "
    "mots doivent se trouver sur le premier tiers du document.\r\n\r\nOnglet Séparateur : liste les caractères "
    "séparateur possibles dans le numéro de pièce.";

// The binary collation makes the primary key compare exact characters. MI_ID has its own unique
// key because MySQL wants an AUTO_INCREMENT column indexed; CopierRoxaWeb gives it no value, so
// the numbers are dealt again at each copy.
const char* const CreationRoxaWeb =
    "CREATE TABLE IF NOT EXISTS `roxa` (`RO_TYPE` varchar(10) COLLATE latin1_bin NOT NULL DEFAULT '',`RO_VALEUR` "
    "varchar(50) COLLATE latin1_bin NOT NULL DEFAULT '',`MI_ID` int(11) NOT NULL AUTO_INCREMENT,PRIMARY KEY "
    "(`RO_TYPE`,`RO_VALEUR`),UNIQUE KEY `MI_ID_UNIQUE` (`MI_ID`)) ENGINE=InnoDB DEFAULT CHARSET=latin1 "
    "COLLATE=latin1_bin;";

std::string NormaliserMotCleOCR(const std::string& Saisie) {
  std::string sansBlanc;
  // Only the space and the tab are dropped. Going byte by byte is sound for UTF-8, where neither
  // value occurs inside a multi-byte character.
  for (const char c : Saisie)
    if (c != ' ' && c != '\t') sansBlanc += c;
  return KELChaine::ConvertirEnMajuscule(sansBlanc);
}

void CopierRoxaWeb(TKELTable& TableROXA, TKELDataBase& Web) {
  // Filter, filtered flag and position are read before anything changes, as the guard below can
  // only give back what was saved here.
  const std::string filtre = TableROXA.Filter();
  const bool filtree = TableROXA.Filtered();
  TableROXA.DisableControls();
  const TBookmark position = TableROXA.GetBookmark();
  // The local table comes back as the user left it, whatever happened to the copy.
  struct TRestauration {
    // The members refer to locals declared before the guard, which therefore outlive it.
    TKELTable& T;
    const std::string& Filtre;
    bool Filtree;
    const TBookmark& Position;
    ~TRestauration() {
      try {
        // The filter returns before the bookmark, so that the position is looked up in the same
        // set of rows it was taken from. An exception must not leave a destructor, hence the
        // silent catch, and the controls are enabled again even then.
        T.SetFilter(Filtre);
        T.SetFiltered(Filtree);
        if (T.BookmarkValid(Position)) T.GotoBookmark(Position);
      } catch (...) {
      }
      T.EnableControls();
    }
  } restauration{TableROXA, filtre, filtree, position};
  // Without this only the keywords of the current tab would reach the web copy.
  TableROXA.SetFiltered(false);

  // Opened outside the try: if the block cannot start, there is none to cancel.
  Web.DebutBlocTransactionnel(false);
  try {
    KELBdd::ExecuterSQL(Web, "DROP TABLE IF EXISTS `roxa`;");
    KELBdd::ExecuterSQL(Web, CreationRoxaWeb);
    KELBdd::ExecuterSQL(Web, "delete from roxa;");
    const KELValSQL& sql = KELValSQLJet::Instance();
    for (TableROXA.First(); !TableROXA.Eof(); TableROXA.Next()) {
      KELBdd::ExecuterSQL(Web, Format("insert into roxa(RO_TYPE, RO_VALEUR) values(%s, %s);",
                                      sql.Texte(Trim(TableROXA.FieldByName("RO_TYPE").AsString())),
                                      sql.Texte(Trim(TableROXA.FieldByName("RO_VALEUR").AsString()))));
    }
  } catch (...) {
    try {
      Web.AnnulerBlocTransactionnel();
    } catch (...) {
      // The statement's own failure is the one to report.
    }
    // Rethrows the statement's exception, as the inner handler has already finished with its own;
    // Fermer reports it.
    throw;
  }
  Web.FinBlocTransactionnel();
}

TParamZonesOCR::TParamZonesOCR() : TParamZonesOCR(KELBdd::CreerTable("DB_C_COMPTA", "ROXA", "RO_TYPE_VALEUR", true, mcComplet)) {}

TParamZonesOCR::TParamZonesOCR(std::unique_ptr<TKELTable> Table) : FTable(std::move(Table)) {
  // Only the kind is set here; the table stays unfiltered until ChargerListe runs.
  FTypeEnreg = OngletsZonesOCR[0].Type;
}

TParamZonesOCR::~TParamZonesOCR() = default;

std::string TParamZonesOCR::TitreSaisie() const { return std::string("Saisie ") + OngletsZonesOCR[FOnglet].Caption; }

void TParamZonesOCR::ChargerListe(int Onglet) {
  // An index outside the array leaves tab, kind and filter as they were.
  if (Onglet < 0 || Onglet >= static_cast<int>(OngletsZonesOCR.size())) return;
  FOnglet = Onglet;
  FTypeEnreg = OngletsZonesOCR[Onglet].Type;
  FTable->SetFilter(Format("RO_TYPE = '%s'", FTypeEnreg));
  FTable->SetFiltered(true);
  FTable->First();
}

bool TParamZonesOCR::AjouterObjet(const std::optional<std::string>& Reponse) {
  if (!Reponse) return false;
  std::string motCle = NormaliserMotCleOCR(*Reponse);
  // The column keeps its first characters only: the existence test looks for what will be stored, so a
  // long keyword typed twice is refused instead of failing on the table's unique index.
  const int taille = FTable->FieldByName("RO_VALEUR").Size();
  // The cut counts characters, not bytes, so an accented letter is not split. With a column of 50,
  // a keyword of 60 characters is searched and stored as its first 50; a size of 0 means no cut.
  if (taille > 0 && utf8::Longueur(motCle) > static_cast<size_t>(taille)) motCle = utf8::Debut(motCle, taille);
  // Tested after normalising, so an answer made of spaces alone is refused too.
  if (motCle.empty()) {
    KelMessageDlg::Afficher("Impossible d'enregistrer un paramètre vide !", mtWarning, mbOKSeul);
    return false;
  }
  // The kind is part of the search: the same keyword may exist once under "HT" and once under
  // "TVA".
  if (FTable->Locate("RO_TYPE;RO_VALEUR", {Variant(FTypeEnreg), Variant(motCle)}, {})) {
    KelMessageDlg::Afficher("Paramètre déjà existant !", mtInformation, mbOKSeul);
    return false;
  }
  FTable->Append();
  FTable->FieldByName("RO_TYPE").SetAsString(FTypeEnreg);
  FTable->FieldByName("RO_VALEUR").SetAsString(motCle);
  try {
    FTable->Post();
  } catch (...) {
    // Abandons the half-made row, so the table is not left in insertion when the error reaches the
    // caller.
    FTable->Cancel();
    throw;
  }
  return true;
}

bool TParamZonesOCR::SupprimerObjet() {
  // The count stands for one kind only while the filter of ChargerListe is on, so that method must
  // have run first. No row gives a silent false, one row gives the refusal, and from two rows the
  // question is asked.
  const int nombre = FTable->RecordCount();
  if (nombre == 0) return false;
  if (nombre == 1) {
    KelMessageDlg::Afficher("Vous devez conservez au moins un paramétrage dans chaque catégorie !", mtInformation,
                            mbOKSeul);
    return false;
  }
  const std::string motCle = FTable->FieldByName("RO_VALEUR").AsString();
  if (KelMessageDlg::Afficher(Format("Voulez-vous vraiment supprimer le mot clé \"%s\" ?", motCle), mtConfirmation,
                              mbYesNo) != mrYes)
    return false;
  FTable->Delete();
  return true;
}

// Closing is not held up by the copy: a standard exception is logged and shown, then swallowed. A
// web database that is not connected skips the copy without a message.
void TParamZonesOCR::Fermer() {
  try {
    if (!CabinetAvecClientQuib(std::string())) return;
    TKELDataBase& web = DataModuleBDDCompta()._MySQLDatabaseDB_C_COMPTA();
    if (!web.Connected()) return;
    CopierRoxaWeb(*FTable, web);
  } catch (const std::exception& e) {
    KELLog::Signaler("Copie des mots clés de reconnaissance vers la base web : " + MessageException(e));
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

}  // namespace kel
