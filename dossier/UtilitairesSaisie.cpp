// Small utilities shared by the forms and features (see UtilitairesSaisie.h).
#include "dossier/UtilitairesSaisie.h"

#include <algorithm>
#include <exception>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ChampsDynamiques.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Gathers stateless helpers for forms: key filters, text splitting, revision-date items, row
// reordering and dynamic-field substitution, plus a dictionary loader and a connection wrapper.
// Two links matter when changing it: the item positions built for the revision dates are what the
// exercise-code function decodes, and text substitution calls the single-field function for each
// catalogue tag it finds. The loader is the one object here that keeps something between calls,
// its opened query.
constexpr char32_t ToucheRetourArriere = 8;
constexpr char32_t ToucheTabulation = 9;
constexpr char32_t ToucheEntree = 13;

bool EstChiffre(char32_t C) { return C >= U'0' && C <= U'9'; }
bool EstLettre(char32_t C) { return (C >= U'A' && C <= U'Z') || (C >= U'a' && C <= U'z'); }

}  // namespace

// Texte must not be the same string as Premier or Reste, since both are cleared before it is read.
// One blank is consumed by the split, so "1  D1" leaves " D1" in Reste.
bool SeparerPremierElement(const std::string& Texte, std::string& Premier, std::string& Reste) {
  Premier.clear();
  Reste.clear();
  if (Trim(Texte).empty()) return false;
  const size_t blanc = Texte.find(' ');
  if (blanc != std::string::npos) {
    Premier = Texte.substr(0, blanc);
    Reste = Texte.substr(blanc + 1);
  } else {
    // A first character that is a multi-byte UTF-8 sequence stays whole.
    size_t longueur = 1;
    while (longueur < Texte.size() && (static_cast<unsigned char>(Texte[longueur]) & 0xC0) == 0x80) ++longueur;
    Premier = Texte.substr(0, longueur);
    Reste = Texte.substr(longueur);
  }
  return true;
}

char32_t FiltrerCaractereCode(char32_t Key) {
  // Works on the code point's distance from "a": "c" gives 99 - 97 + 65 = 67, which is "C".
  // Accented letters lie outside the range and end up refused.
  if (Key >= U'a' && Key <= U'z') return Key - U'a' + U'A';
  if (Key == ToucheRetourArriere || Key == ToucheEntree || Key == U' ' || Key == U'-' || EstChiffre(Key) ||
      EstLettre(Key))
    return Key;
  return 0;
}

char32_t FiltrerCaractereAlphanumerique(char32_t Key) {
  return Key == ToucheRetourArriere || EstChiffre(Key) || EstLettre(Key) ? Key : 0;
}

char32_t FiltrerCaractereAutorise(char32_t Key) {
  static constexpr std::u32string_view Ponctuation = U" '()+,-./:?";
  if (Key == ToucheRetourArriere || Key == ToucheTabulation || Key == ToucheEntree || EstChiffre(Key) ||
      EstLettre(Key) || Ponctuation.find(Key) != std::u32string_view::npos)
    return Key;
  return 0;
}

// The first three positions are fixed and IndiceExerciceCombo relies on them, so an item inserted
// before them would shift the exercise codes.
TListeDatesRevision ListeDatesRevision() {
  TListeDatesRevision liste;
  liste.Elements.push_back("(Date de révision)");
  liste.Elements.push_back(DateToStr(FinExerciceNPlus(1)) + " (N+1)");
  liste.Elements.push_back(DateToStr(FinExercice()) + " (N)");
  for (int32_t i = 1; i <= 9; ++i) {
    // A start date of 0 marks an exercise the dossier does not have, and it gets no item.
    if (DebutExerciceNMoins(i) != 0) liste.Elements.push_back(DateToStr(FinExerciceNMoins(i)) + Format(" (N-%d)", i));
  }
  liste.Selection = EstSituationIntermediaire() ? 0 : 2;
  return liste;
}

// The code comes from the position alone: 1 gives 10, 2 gives 1, 3 gives 2, and 10 gives 9. A
// combo without selection (-1) gives 0, like the revision date.
int32_t IndiceExerciceCombo(int32_t Index) {
  if (Index == 1) return 10;
  if (Index >= 2 && Index <= 10) return Index - 1;
  return 0;
}

// With orders 3 on the current row and 2 on the row above, a Deplacement of -1 writes 3 to the
// neighbour, returns to the first row by its key, then writes 2 there. ChampCle must identify one
// row, and the table must stand on a row when called.
void DeplacerOrdreEnreg(TMemTable& Table, const std::string& ChampCle, const std::string& ChampOrdre,
                        int32_t Deplacement) {
  Table.DisableControls();
  try {
    const int32_t cle = Table.FieldByName(ChampCle).AsInteger();
    const int32_t ordre1 = Table.FieldByName(ChampOrdre).AsInteger();
    Table.MoveBy(Deplacement);
    const int32_t ordre2 = Table.FieldByName(ChampOrdre).AsInteger();
    // When the cursor could not move, both reads come from the same row, so equal orders also
    // cover the first and last rows.
    if (ordre1 != ordre2) {
      Table.Edit();
      Table.FieldByName(ChampOrdre).SetValue(ordre1);
      Table.Post();
      // Goes back by key rather than by the opposite move, because a table sorted on the order
      // field may have repositioned the row just posted.
      Table.Locate(ChampCle, {Variant(cle)}, 0);
      Table.Edit();
      Table.FieldByName(ChampOrdre).SetValue(ordre2);
      Table.Post();
      Table.Locate(ChampCle, {Variant(cle)}, 0);
    }
  } catch (...) {
    // Controls are enabled again on the failure path too, otherwise the grids bound to the table
    // would stay frozen.
    Table.EnableControls();
    throw;
  }
  Table.EnableControls();
}

// The exercise periods are rebuilt on each call and must be filled before the fields that are
// computed from them.
std::string ValeurChampDynamique(const std::string& Code) {
  TChampDynamiqueTexte champ(Code);
  TPeriodes periodes;
  RemplirPeriodesExercices(periodes);
  RemplirChampsDynamiquesDossier(champ, periodes, MonnaieDossier());
  return champ.EnChaine();
}

std::string RemplacerChampsDynamiques(const std::string& Texte) {
  std::string resultat = Texte;
  for (const TEnregCodeLibelle& c : CodesChampsDynamiques()) {
    const std::string tag = Format("[%s]", std::string(c.Code));
    // Testing for the tag first spares the computation of values the text does not use.
    if (resultat.find(tag) == std::string::npos) continue;
    // Replacement works on the running result, so a value that itself contains the tag of a later
    // code is expanded in turn.
    resultat = StringReplace(resultat, tag, ValeurChampDynamique(c.Code), rfReplaceAll);
  }
  return resultat;
}

// Constructor and destructor are defined here because the header only forward-declares TKELQuery,
// and the unique_ptr needs the complete type to delete it.
TChargementTableLANGUES::TChargementTableLANGUES() = default;
TChargementTableLANGUES::~TChargementTableLANGUES() = default;

std::vector<TStringList> TChargementTableLANGUES::DataSet() {
  if (!FQueryLANGUES) {
    std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT LAN_CONTEXTE, LAN_LIB_FR, LAN_LIB_L1, LAN_LIB_L2 FROM LANGUES", false);
    // Set before Open, which is why the query is created with false and opened explicitly.
    requete->SetListeChampsIgnorerTrimRight({"LAN_LIB_FR", "LAN_LIB_L1", "LAN_LIB_L2"});
    requete->Open();
    // The member is assigned once Open has succeeded, so a failed opening leaves it null and the
    // next call starts over.
    FQueryLANGUES = std::move(requete);
  }
  std::vector<TStringList> lignes;
  for (FQueryLANGUES->First(); !FQueryLANGUES->Eof(); FQueryLANGUES->Next()) {
    TStringList ligne;
    // Columns follow the SELECT order: context, French, then the two other languages.
    for (int i = 0; i < FQueryLANGUES->FieldCount(); ++i) ligne.push_back(FQueryLANGUES->Fields()[i]->AsString());
    lignes.push_back(std::move(ligne));
  }
  return lignes;
}

void AjouterSansDoublon(TStringList& Liste, const std::string& S) {
  if (std::find(Liste.begin(), Liste.end(), S) == Liste.end()) Liste.push_back(S);
}

std::string DoublerGuillemets(const std::string& S) { return StringReplace(S, "\"", "\"\"", rfReplaceAll); }

// A normal return means that InitBDD succeeded or that Base was null. The error is logged before
// the boxes wait for the user.
void InitBDDOuQuitter(TKELDataBase* Base, const std::string& Nom, bool MettreAJour, const std::string& MotDePasse) {
  if (Base == nullptr) return;
  try {
    InitBDD(Base, Nom, MettreAJour, MotDePasse);
  } catch (const std::exception& e) {
    const std::string message = MessageException(e);
    KELLog::Signaler(message);
    KelMessageDlg::Afficher(Format("Erreur lors de la connexion à la base de données !\r\nFichier : \"%s\"", Nom),
                            mtError, mbOKSeul);
    KelMessageDlg::Afficher(message, mtError, mbOKSeul);
    throw EFinProcessus(message, 1);
  }
}

}  // namespace kel
