// The rules of the entry grid control (see GrilleSaisie.h).
#include "entries/windows/GrilleSaisie.h"

#include <algorithm>

#include "data/memtable/MemTable.h"
#include "entries/windows/OutilsInternes.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {

using fenetressaisie::Decouper;

// ---- Cell descriptions --------------------------------------------------------------------------------------

TDesCol::TDesCol(std::string Champ_, std::string ChampCondition_, std::string Valeur_, TOperateur Operateur_,
                 int32_t Icone_, TColor CouleurTexte_, TColor CouleurFond_, TColor CouleurReadOnly_,
                 bool CouleurFondPrioritaire_, unsigned Styles_, const std::string& Icones)
    : Champ(std::move(Champ_)),
      ChampCondition(std::move(ChampCondition_)),
      Valeur(std::move(Valeur_)),
      Operateur(Operateur_),
      Icone(Icone_),
      CouleurTexte(CouleurTexte_),
      CouleurFond(CouleurFond_),
      CouleurReadOnly(CouleurReadOnly_),
      CouleurFondPrioritaire(CouleurFondPrioritaire_),
      Styles(Styles_) {
  // Pairs are built for toImageList alone; the other operators leave both lists empty. Valeur
  // keeps the text given even where a pair is dropped: "A,,C" with icons "3,4,5" keeps A with 3
  // and C with 5. When the comma counts differ no pair is kept, and Vrai then fails for every
  // text.
  if (Operateur != toImageList || Valeur.empty() || Icones.empty()) return;
  if (std::count(Valeur.begin(), Valeur.end(), ',') != std::count(Icones.begin(), Icones.end(), ',')) return;
  const std::vector<std::string> valeurs = Decouper(Valeur, ',');
  const std::vector<std::string> icones = Decouper(Icones, ',');
  for (size_t i = 0; i < valeurs.size(); ++i) {
    int icone = -1;
    if (valeurs[i].empty() || !TryStrToInt(Trim(icones[i]), icone) || icone < 0) continue;
    ImageListValeurs.push_back(valeurs[i]);
    ImageListIcones.push_back(icone);
  }
}

// Rebuilt from the pairs kept, not from the text given to the constructor: after "A,,C" with
// "3,4,5" it returns "3,5".
std::string TDesCol::Icones() const {
  std::string t;
  for (size_t i = 0; i < ImageListIcones.size(); ++i) t += (i ? "," : "") + std::to_string(ImageListIcones[i]);
  return t;
}

// IndexImage is reset before the test, so a caller that reuses its variable gets no icon left from
// an earlier call. Order is that of texts, not of numbers: "10" is below "9".
bool TDesCol::Vrai(const std::string& ValeurTest, int32_t& IndexImage) const {
  IndexImage = -1;
  switch (Operateur) {
    case toInferieur:
      return ValeurTest < Valeur;
    case toInferieurEgale:
      return ValeurTest <= Valeur;
    case toEgale:
      return ValeurTest == Valeur;
    case toSuperieur:
      return ValeurTest > Valeur;
    case toSuperieurEgale:
      return ValeurTest >= Valeur;
    case toDifferent:
      return ValeurTest != Valeur;
    case toImageList:
      // When a value is listed twice, the first pair gives the icon.
      for (size_t i = 0; i < ImageListValeurs.size(); ++i)
        if (ImageListValeurs[i] == ValeurTest) {
          IndexImage = ImageListIcones[i];
          return true;
        }
      return false;
  }
  return false;
}

// A default (no icon, window colours, no style) counts as "not set", so a later description cannot
// bring a colour back to the default. Styles are replaced, not combined: 1 then 2 gives 2. The
// condition and CouleurFondPrioritaire stay those of the description merged into.
void TDesCol::Cumuler(const TDesCol& D) {
  if (D.Icone >= 0) Icone = D.Icone;
  if (D.CouleurTexte != clWindowText) CouleurTexte = D.CouleurTexte;
  if (D.CouleurFond != clWindow) CouleurFond = D.CouleurFond;
  if (D.CouleurReadOnly != clWindow) CouleurReadOnly = D.CouleurReadOnly;
  if (D.Styles != 0) Styles = D.Styles;
}

int TLstDesCol::TrouverChamp(const std::string& Champ, int IndexDepart) const {
  // A start equal to Count() also answers -1, which lets DecrireCellule go on with i + 1 after a
  // match on the last item.
  if (IndexDepart < 0 || IndexDepart >= Count()) return -1;
  for (int i = IndexDepart; i < Count(); ++i)
    if (FListe[static_cast<size_t>(i)].Champ == Champ) return i;
  return -1;
}

namespace {

struct TCouleurNommee {
  const char* Nom;
  TColor Couleur;
};
// Literal values hold blue, green and red from the high byte down, hence 0xFFFF00 for clAqua.
const TCouleurNommee CouleursStandard[] = {
    {"clBlack", clBlack},     {"clMaroon", clMaroon},     {"clGreen", clGreen},       {"clOlive", 0x008080},
    {"clNavy", clNavy},       {"clPurple", 0x800080},     {"clTeal", 0x808000},       {"clGray", clGray},
    {"clSilver", clSilver},   {"clRed", clRed},           {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", clBlue},       {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},       {"clWhite", clWhite},
    {"clWindow", clWindow},   {"clWindowText", clWindowText}, {"clBtnFace", clBtnFace}, {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clGrayText", clGrayText}, {"clNone", clNone}, {"clDefault", clDefault}};

}  // namespace

TColor CouleurDescription(const std::string& Texte, TColor Defaut) {
  const std::string t = Trim(Texte);
  if (t.empty()) return Defaut;
  // Digits are read up to the first character that is not hexadecimal; "$FF0000" is blue. With no
  // digit at all, or a number too large for unsigned long, stoul throws and Defaut is returned.
  if (t[0] == '$') {
    try {
      return static_cast<TColor>(std::stoul(t.substr(1), nullptr, 16));
    } catch (const std::exception&) {
      return Defaut;
    }
  }
  // The prefix must be "cl" or "CL"; the whole name is then compared without regard to case, so
  // "clRED" is found. A name with this prefix that is not in the table gives Defaut and does not
  // reach the application colours.
  if (t.size() > 2 && (t.compare(0, 2, "cl") == 0 || t.compare(0, 2, "CL") == 0)) {
    for (const TCouleurNommee& c : CouleursStandard)
      if (UpperCase(c.Nom) == UpperCase(t)) return c.Couleur;
    return Defaut;
  }
  return TGestionCouleur::StringToColorVR(t);
}

TLstDesCol LireDessinColonne(const std::vector<std::string>& Lignes) {
  TLstDesCol liste;
  for (const std::string& brute : Lignes) {
    const std::string ligne = Trim(brute);
    if (ligne.empty() || ligne[0] == '#') continue;
    std::vector<std::string> f = Decouper(ligne, ';');
    // Makes f[0] to f[9] readable on a short line. "SOLDE;;<;0;2;clRed" describes column SOLDE,
    // tested on its own text being below "0", with icon 2 and red text; the missing fields give a
    // window background, no style and no priority.
    f.resize(std::max<size_t>(f.size(), 10));
    const std::string& op = f[2];
    // An empty or unknown operator falls back to equality.
    const TOperateur operateur = op == "<"           ? toInferieur
                                 : op == "<="        ? toInferieurEgale
                                 : op == ">"         ? toSuperieur
                                 : op == ">="        ? toSuperieurEgale
                                 : op == "<>"        ? toDifferent
                                 : op == "IMAGELIST" ? toImageList
                                                     : toEgale;
    int icone = -1;
    // Field 4 is one icon index, or for IMAGELIST the joined list, which goes untouched to the
    // constructor's last argument.
    if (operateur != toImageList && !TryStrToInt(Trim(f[4]), icone)) icone = -1;
    int styles = 0;
    if (!TryStrToInt(Trim(f[7]), styles)) styles = 0;
    const TColor fond = CouleurDescription(f[6], clWindow);
    // The mask keeps the four font style bits: 17 becomes 1.
    liste.Ajouter(TDesCol(f[0], f[1], f[3], operateur, operateur == toImageList ? -1 : icone,
                          CouleurDescription(f[5], clWindowText), fond, CouleurDescription(f[8], clWindow),
                          Trim(f[9]) == "Vrai", static_cast<unsigned>(styles) & 0xF,
                          operateur == toImageList ? f[4] : std::string()));
  }
  return liste;
}

TDessinCellule DecrireCellule(const TLstDesCol& Descriptions, const std::string& ChampColonne,
                              const std::function<std::string(const std::string& Champ)>& LireValeur,
                              bool ColonneLectureSeule, TColor CouleurColonne) {
  TDessinCellule r;
  // A description applies when its condition holds, or, on a read-only column, when the column's
  // colour differs from the description's read-only colour. Vrai runs first in both cases, so
  // Image is set whichever reason applies.
  const auto applique = [&](const TDesCol& d, int32_t& Image) {
    const bool vrai = d.Vrai(LireValeur(d.ChampCondition.empty() ? ChampColonne : d.ChampCondition), Image);
    return vrai || (ColonneLectureSeule && CouleurColonne != d.CouleurReadOnly);
  };
  // The first description that applies is the base and later ones are merged over it, so the order
  // of the lines decides: on a conflict the last one that sets a value wins.
  for (int i = Descriptions.TrouverChamp(ChampColonne, 0); i >= 0; i = Descriptions.TrouverChamp(ChampColonne, i + 1)) {
    const TDesCol& d = Descriptions.Lire(i);
    int32_t image = -1;
    if (applique(d, image)) {
      if (!r.Decrite) {
        r.Description = d;
        if (image >= 0) r.Description.Icone = image;
        r.Decrite = true;
      } else {
        TDesCol copie = d;
        if (image >= 0) copie.Icone = image;
        r.Description.Cumuler(copie);
      }
      r.IconeSeule = false;
    } else if (d.Icone >= 0 || d.Operateur == toImageList) {
      // An icon description that fails hides the text until a later description of the column
      // applies and clears the flag.
      r.IconeSeule = true;
    }
  }
  // The "*" descriptions come after the column's own and the search stops at the first that
  // applies, so at most one is merged. IconeSeule is left as the column's descriptions set it.
  for (int i = Descriptions.TrouverChamp("*", 0); i >= 0; i = Descriptions.TrouverChamp("*", i + 1)) {
    const TDesCol& d = Descriptions.Lire(i);
    int32_t image = -1;
    if (!applique(d, image)) continue;
    TDesCol copie = d;
    if (image >= 0) copie.Icone = image;
    if (r.Decrite) {
      r.Description.Cumuler(copie);
    } else {
      r.Description = copie;
      // A description meant for every column gets no background priority; in the merged case
      // Cumuler does not copy the flag either.
      r.Description.CouleurFondPrioritaire = false;
      r.Decrite = true;
    }
    break;
  }
  return r;
}

// ---- Editors and columns -------------------------------------------------------------------------------------

TGenreEditeur GenreEditeur(const TChampsEditeurs& C, const std::string& Champ, bool GrilleEditable,
                           bool ColonneLectureSeule) {
  if (!GrilleEditable || ColonneLectureSeule || Champ.empty()) return TGenreEditeur::Aucun;
  const auto dans = [&](const std::vector<std::string>& L) { return std::find(L.begin(), L.end(), Champ) != L.end(); };
  if (dans(C.ChampCpt)) return TGenreEditeur::Compte;
  if (dans(C.ChampMt)) return TGenreEditeur::Montant;
  if (dans(C.ChampJnl)) return TGenreEditeur::Journal;
  if (dans(C.ChampLst)) return TGenreEditeur::Liste;
  if (dans(C.ChampTx)) return TGenreEditeur::Taux;
  if (dans(C.ChampDate)) return TGenreEditeur::Date;
  return TGenreEditeur::Aucun;
}

bool CaractereOuvreEditeur(TGenreEditeur Genre, char32_t& C) {
  // Done before the tests, so "c" and "f" open the account editor as "C" and "F" do.
  if (C >= 'a' && C <= 'z') C = C - 'a' + 'A';
  const bool chiffre = C >= '0' && C <= '9';
  switch (Genre) {
    case TGenreEditeur::Compte:
      return C == 8 || C == '*' || chiffre || C == 'C' || C == 'F';
    case TGenreEditeur::Montant:
    case TGenreEditeur::Taux:
      return C == 8 || C == '-' || C == '.' || chiffre;
    case TGenreEditeur::Date:
      return C == 8 || C == '/' || chiffre;
    case TGenreEditeur::Journal:
    case TGenreEditeur::Liste: {
      // The code filter works on a copy that is written back, so the caller sees the character as
      // the filter leaves it, zero when refused.
      char32_t c = C;
      KELChaine::CaracteresCodeAutorise(c, false, false);
      C = c;
      return c != 0;
    }
    case TGenreEditeur::Aucun:
      return false;
  }
  return false;
}

namespace {

bool Active(const TEtatColonne& C) { return C.Visible && !C.LectureSeule; }

}  // namespace

TColonneSuivante ColonneSuivante(const std::vector<TEtatColonne>& Colonnes, int Depart, bool EnAvant, bool Valider,
                                 const std::string& ChampValidation) {
  TColonneSuivante r;
  const int n = static_cast<int>(Colonnes.size());
  r.Index = Depart;
  if (n == 0) return r;
  int pos = Depart;
  // Starting at -1 makes the first step land on column 0, so the next line begins at its first
  // active column. Deplacement is set here because the search may then never pass the last column.
  if (EnAvant && Valider && Depart >= 0 && Depart < n && !ChampValidation.empty() &&
      Colonnes[static_cast<size_t>(Depart)].Champ == ChampValidation) {
    r.Poster = true;
    r.Deplacement = 1;
    pos = -1;
  }
  // One step more than there are columns, enough for a full turn even from -1, and a firm end when
  // no column is active.
  for (int pas = 0; pas < n + 1; ++pas) {
    pos += EnAvant ? 1 : -1;
    if (pos >= n) {
      pos = 0;
      r.Deplacement = 1;
    } else if (pos < 0) {
      pos = n - 1;
      r.Deplacement = -1;
    }
    // Tested before the column's state, so the search ends on Depart even if Depart is not
    // editable. Deplacement keeps what the turn decided: with a single column, moving forward
    // gives index 0 and a move to the next record.
    if (pos == Depart) break;
    if (Active(Colonnes[static_cast<size_t>(pos)])) {
      r.Index = pos;
      return r;
    }
  }
  r.Index = Depart;
  return r;
}

int PremiereColonneActive(const std::vector<TEtatColonne>& Colonnes) {
  for (size_t i = 0; i < Colonnes.size(); ++i)
    if (Active(Colonnes[i])) return static_cast<int>(i);
  return -1;
}

int DerniereColonneActive(const std::vector<TEtatColonne>& Colonnes) {
  // The decrement sits in the test because an unsigned index could not go below zero to end the
  // loop.
  for (size_t i = Colonnes.size(); i-- > 0;)
    if (Active(Colonnes[i])) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> ListeColonnesOrdonnees(const std::string& Colonnes) {
  std::vector<std::string> noms;
  // Both separators are brought to a comma before the split: "A; B,,C" gives A, B and C.
  for (const std::string& n : Decouper(StringReplace(Colonnes, ";", ",", rfReplaceAll), ','))
    if (!Trim(n).empty()) noms.push_back(Trim(n));
  return noms;
}

// ---- Duplication ------------------------------------------------------------------------------------------------

void TSavePourF7::Charger(TMemTable& DataSet) {
  // Replaces the previous copy. Names and texts are copied, so they stay readable once the dataset
  // has moved to another record.
  FChamps.clear();
  for (int i = 0; i < DataSet.FieldCount(); ++i) {
    TField* f = DataSet.Fields()[i];
    FChamps.push_back({f->FieldName(), f->AsString()});
  }
}

// The pointer leads into FChamps: it holds until the next Charger or Vider.
const TChampF7* TSavePourF7::Champ(const std::string& Nom) const {
  for (const TChampF7& c : FChamps)
    if (c.Nom == Nom) return &c;
  return nullptr;
}

}  // namespace kel
