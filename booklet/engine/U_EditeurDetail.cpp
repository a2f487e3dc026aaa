// The rules of the detail statement editor (see U_EditeurDetail.h).
#include "booklet/engine/U_EditeurDetail.h"

#include <cctype>
#include <filesystem>
#include <memory>

#include "booklet/engine/OutilsPlaquette.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/U_DonneesEtat.h"

namespace kel {

using plaquette::BaseTemp;
using plaquette::Decouper;

namespace fs = std::filesystem;

namespace {

// The temporary table the editor works on. Deplacer spells the name out in its own SQL, so a
// change here must be made there too.
const char* const TableED = "TMP_ED";

// The name goes into the SQL text unquoted, hence the narrow set of characters. They are read as
// unsigned because isalpha and isalnum are undefined for negative values.
bool EstNomColonne(const std::string& Nom) {
  if (Nom.empty() || Nom.size() > 64 || !(std::isalpha(static_cast<unsigned char>(Nom[0])) || Nom[0] == '_')) return false;
  for (unsigned char c : Nom)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

bool TypeNumerique(const std::string& Type) {
  static const char* const Types[] = {"DOUBLE", "FLOAT",   "SINGLE", "REAL",  "CURRENCY", "MONEY",    "NUMERIC",
                                      "DECIMAL", "INTEGER", "INT",    "LONG",  "SHORT",    "SMALLINT", "BYTE"};
  for (const char* t : Types)
    if (Type == t) return true;
  return false;
}

// Both paths are brought to canonical form, so that ".." parts or symbolic links do not make one
// folder look like two.
bool MemeRepertoire(const std::string& A, const std::string& B) {
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(fs::path(A), ec), b = fs::weakly_canonical(fs::path(B), ec);
  return a == b;
}

}  // namespace

Currency MontantDetail(const std::string& Texte) {
  const std::string t = Trim(Texte);
  if (t.empty()) return Currency();
  Currency c;
  if (TryStrToCurr(t, c) || TryStrToCurr(StringReplace(t, ".", ",", rfReplaceAll), c)) return c;
  throw EGestion(Format("Montant \"%s\" incorrect !", Texte));
}

// For "Locked#(Label)LIBELLE VARCHAR(50);(Kind)-CODE TEXT(3)!A:One!B:Two|(Go)TGo" the message is
// "Locked", the columns are LIBELLE and CODE, the second without total and with the choices
// "A:One" and "B:Two", and the button "Go" has the class TGo. The text is cut at "#" first, then
// at "|", then at ";".
TStructureDetail TStructureDetail::Lire(const std::string& Structure) {
  TStructureDetail s;
  std::string texte = Structure;
  if (const size_t d = texte.find('#'); d != std::string::npos) {
    s.NonModifiable = true;
    s.Message = texte.substr(0, d);
    texte.erase(0, d + 1);
  }
  const size_t barre = texte.find('|');
  const std::string colonnes = texte.substr(0, barre);
  for (const std::string& partie : Decouper(colonnes, ';')) {
    TColonneDetail c;
    const size_t ouvert = partie.find('('), ferme = partie.find(')');
    if (ouvert != std::string::npos && ferme != std::string::npos && ouvert < ferme)
      c.Titre = partie.substr(ouvert + 1, ferme - ouvert - 1);
    // The definition starts after the first ")", the one closing the label; a part without it
    // leaves reste empty and adds no column.
    std::string reste = ferme == std::string::npos ? std::string() : partie.substr(ferme + 1);
    // The choices are cut off before the name and type are read, so their blanks and parentheses
    // cannot be taken for part of the definition.
    if (const size_t e = reste.find('!'); e != std::string::npos) {
      const std::string choix = reste.substr(e + 1);
      reste.erase(e);
      if (!choix.empty() && choix[0] == '@')
        c.Source = choix;
      else
        c.Choix = Decouper(choix, '!');
    }
    reste = Trim(reste);
    if (reste.empty()) continue;
    const size_t blanc = reste.find(' ');
    std::string nom = reste.substr(0, blanc);
    if (!nom.empty() && nom[0] == '-') {
      c.SansTotal = true;
      nom.erase(0, 1);
    }
    c.Nom = nom;
    c.Definition = nom + (blanc == std::string::npos ? std::string() : reste.substr(blanc));
    std::string type = blanc == std::string::npos ? std::string() : Trim(reste.substr(blanc + 1));
    type = UpperCase(type.substr(0, type.find_first_of(" (")));
    c.Numerique = TypeNumerique(type);
    c.QuatreDecimales = UpperCase(nom).find("_ARRQUATRE") != std::string::npos;
    s.Colonnes.push_back(std::move(c));
  }
  if (barre != std::string::npos) {
    for (const std::string& partie : Decouper(texte.substr(barre + 1), ';')) {
      TBoutonDetail b;
      const size_t ouvert = partie.find('('), ferme = partie.find(')');
      if (ferme == std::string::npos) continue;
      if (ouvert != std::string::npos && ouvert < ferme) b.Legende = partie.substr(ouvert + 1, ferme - ouvert - 1);
      b.Classe = Trim(partie.substr(ferme + 1));
      s.Boutons.push_back(std::move(b));
    }
  }
  return s;
}

TEditeurDetail::TEditeurDetail() = default;
TEditeurDetail::~TEditeurDetail() = default;

// The import fills FStructureTexte, from which the columns are read, and the columns decide the
// table declaration and the totals, so the steps must stay in this order. Sums are left at zero
// until CalculerTotaux runs.
void TEditeurDetail::Charger(const std::string& Fichier) {
  FFichier = Fichier;
  DataModuleBDDCommun().RafraichirDBTemp();
  ImporterDonneesEtat(BaseTemp(), Fichier, TableED, FStructureTexte, &FEncodage);
  DataModuleBDDCommun().RafraichirDBTemp();
  FColonnes = TStructureDetail::Lire(FStructureTexte);
  // The temporary database's structure file declares no table: TMP_ED is declared as the file made it (after
  // the refresh, which reads the structure file again), so that the window's table dataset opens on it.
  TKELDataBase& temp = BaseTemp();
  // Removing the old declaration first keeps the columns of the previously loaded file from
  // staying in it.
  temp.SupprimerStructureTable(TableED);
  temp.SupprimerStructureIndex(TableED);
  temp.AjouterStructureTable(TableED, "VRE_NUM", 0, ftInteger, false, true);
  temp.AjouterStructureTable(TableED, "VRE_TYPE", 1, ftString, true, false);
  for (const TColonneDetail& c : FColonnes.Colonnes) {
    int32_t taille = 0;
    if (!c.Numerique) {
      const size_t ouvert = c.Definition.find('(');
      // "LIBELLE VARCHAR(50)" gives 50; a definition without parentheses, or with something other
      // than a whole number in them, gives 255.
      if (ouvert == std::string::npos || !TryStrToInt(Trim(c.Definition.substr(ouvert + 1, c.Definition.find(')') - ouvert - 1)), taille))
        taille = 255;
    }
    temp.AjouterStructureTable(TableED, c.Nom, taille, c.Numerique ? ftFloat : ftString, true, false);
  }
  temp.AjouterStructureIndex(TableED, "PrimaryKey", "P", "C;", "VRE_NUM");
  // These pointers aim into FColonnes.Colonnes, which was replaced above, so the list must be
  // rebuilt each time FColonnes is assigned. The cap matches the size of FTotaux, which
  // CalculerTotaux fills with the same index.
  FTotalisees.clear();
  for (const TColonneDetail& c : FColonnes.Colonnes)
    if (c.Numerique && !c.SansTotal && FTotalisees.size() < NbTotaux) FTotalisees.push_back(&c);
  FTotaux.fill(Currency());
  FAnnulationPossible = true;
}

bool TEditeurDetail::PeutAfficher(bool Forcer, std::string& Message) const {
  Message.clear();
  if (Forcer || !FColonnes.NonModifiable) return true;
  Message = Trim(FColonnes.Message).empty() ? std::string("Etat non modifiable directement !") : FColonnes.Message;
  return false;
}

// Call it after Charger: it takes the row count that Valider compares with later. Each slot is
// emptied before it is filled, so a file with fewer buttons leaves none of the previous commands
// behind.
void TEditeurDetail::Afficher() {
  FNbrEnregDepart = NombreLignes();
  FAnnulationPossible = true;
  for (int i = 0; i < NbBoutons; ++i) {
    FAppels[static_cast<size_t>(i)].reset();
    if (i < static_cast<int>(FColonnes.Boutons.size()))
      FAppels[static_cast<size_t>(i)] = TExecuter::Creer(FColonnes.Boutons[static_cast<size_t>(i)].Classe);
  }
  CalculerTotaux();
}

int32_t TEditeurDetail::NombreLignes() const {
  if (FFichier.empty()) return 0;
  return KELBdd::CompterNbEnregRequete("DB_TEMP", Format("SELECT VRE_NUM FROM %s", TableED));
}

Currency TEditeurDetail::TotalChamp(const std::string& Champ) const {
  if (!EstNomColonne(Champ)) throw EGestion(Format("Colonne \"%s\" incorrecte !", Champ));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", Format("SELECT SUM(%s) AS SOMME FROM %s", Champ, TableED));
  if (q->Eof() || q->FieldByName("SOMME").IsNull()) return Currency();
  return Currency::DepuisDouble(q->FieldByName("SOMME").AsFloat());
}

void TEditeurDetail::CalculerTotaux() {
  FTotaux.fill(Currency());
  for (size_t i = 0; i < FTotalisees.size(); ++i) FTotaux[i] = TotalChamp(FTotalisees[i]->Nom);
}

Currency TEditeurDetail::Total(int32_t Index) const {
  return Index >= 1 && Index <= NbTotaux ? FTotaux[static_cast<size_t>(Index - 1)] : Currency();
}

void TEditeurDetail::ETotal(int32_t Index, Currency Valeur) {
  if (Index >= 1 && Index <= NbTotaux) FTotaux[static_cast<size_t>(Index - 1)] = Valeur;
}

// MAX is NULL on an empty table, so the first row gets 1000; after 3000 comes 4000.
int32_t TEditeurDetail::NouveauNumero() const {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", Format("SELECT MAX(VRE_NUM) AS DERNIER FROM %s", TableED));
  return (q->Eof() || q->FieldByName("DERNIER").IsNull() ? 0 : q->FieldByName("DERNIER").AsInteger()) + 1000;
}

// With the choice "ABC:Libellé A", "abc" is accepted and becomes "ABC", the spelling of the
// choice. A chooser column has no Choix, so its value is accepted as it stands.
bool TEditeurDetail::ValeurListeValide(const TColonneDetail& Colonne, std::string& Valeur) {
  if (Valeur.empty() || !Colonne.Liste()) return true;
  const std::string saisi = UpperCase(Valeur);
  for (const std::string& choix : Colonne.Choix) {
    const std::string code = choix.substr(0, choix.find(':'));
    if (UpperCase(code) == saisi) {
      Valeur = code;
      return true;
    }
  }
  return false;
}

// Works in place: when a list value is refused, the columns before it have already been rewritten.
// An amount that cannot be read is not reported through ColonneRefusee; MontantDetail throws
// EGestion instead.
bool TEditeurDetail::PreparerLigne(std::vector<std::string>& Valeurs, int32_t& ColonneRefusee) const {
  ColonneRefusee = -1;
  for (size_t i = 0; i < Valeurs.size() && i < FColonnes.Colonnes.size(); ++i) {
    const TColonneDetail& c = FColonnes.Colonnes[i];
    std::string& v = Valeurs[i];
    if (c.Numerique) {
      Currency montant = MontantDetail(v);
      if (!c.QuatreDecimales) montant = montant.Arrondir(2);
      v = CurrToStr(montant);
    } else if (!ValeurListeValide(c, v)) {
      ColonneRefusee = static_cast<int32_t>(i);
      return false;
    }
  }
  return true;
}

// The contents are swapped and the numbers stay, because the row order rests on VRE_NUM. With rows
// 1000 and 2000, moving 2000 up exchanges their contents and returns 1000, so the caller can
// follow the moved row.
int32_t TEditeurDetail::Deplacer(int32_t VreNum, bool VersLeHaut) {
  bool libelle = false, montant = false;
  for (const TColonneDetail& c : FColonnes.Colonnes) {
    libelle = libelle || UpperCase(c.Nom) == "LIBELLE";
    montant = montant || UpperCase(c.Nom) == "MONTANT";
  }
  if (!libelle || !montant) return VreNum;
  struct TContenu {
    int32_t Num = 0;
    std::string Type, Libelle;
    bool MontantNul = true;
    double Montant = 0;
  };
  const auto lire = [](const std::string& Requete, TContenu& C) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_TEMP", Requete);
    if (q->Eof()) return false;
    C.Num = q->FieldByName("VRE_NUM").AsInteger();
    C.Type = q->FieldByName("VRE_TYPE").AsString();
    C.Libelle = q->FieldByName("LIBELLE").AsString();
    // NULL is remembered apart from 0 so that an empty amount is written back empty.
    C.MontantNul = q->FieldByName("MONTANT").IsNull();
    C.Montant = C.MontantNul ? 0 : q->FieldByName("MONTANT").AsFloat();
    return true;
  };
  TContenu courant, voisin;
  const std::string champs = "SELECT VRE_NUM, VRE_TYPE, LIBELLE, MONTANT FROM TMP_ED WHERE VRE_NUM ";
  if (!lire(champs + "= " + std::to_string(VreNum), courant)) return VreNum;
  // Sorting downwards for a move up makes the first row read the nearest neighbour, whatever the
  // gap between the numbers.
  if (!lire(champs + (VersLeHaut ? "< " : "> ") + std::to_string(VreNum) + " ORDER BY VRE_NUM" +
                (VersLeHaut ? " DESC" : ""),
            voisin))
    return VreNum;
  const KELValSQL& val = KELValSQLJet::Instance();
  const auto ecrire = [&](const TContenu& Contenu, int32_t Num) {
    KELBdd::ExecuterSQL(BaseTemp(), Format("UPDATE TMP_ED SET VRE_TYPE = %s, LIBELLE = %s, MONTANT = %s WHERE VRE_NUM = %d",
                                           val.Texte(Contenu.Type), val.Texte(Contenu.Libelle),
                                           Contenu.MontantNul ? std::string("NULL") : KELValSQL::Double(Contenu.Montant), Num));
  };
  // After the first update alone, both rows hold the neighbour's content, so the two must be
  // committed together.
  TTransactionEcriture echange(BaseTemp());
  ecrire(voisin, courant.Num);
  ecrire(courant, voisin.Num);
  echange.Valider();
  return voisin.Num;
}

TExecuter* TEditeurDetail::Appel(int32_t Index) const {
  return Index >= 1 && Index <= NbBoutons ? FAppels[static_cast<size_t>(Index - 1)].get() : nullptr;
}

bool TEditeurDetail::ExecuterBouton(int32_t Index) {
  TExecuter* appel = Appel(Index);
  if (appel == nullptr) return false;
  std::error_code ec;
  const auto dateAvant = fs::last_write_time(FFichier, ec);
  // A file that did not exist before the run counts as changed once it appears; the error code
  // keeps its absence from throwing.
  const bool existait = !ec;
  appel->Param = std::to_string(FMillesime) + ";" + DateToStr(FDateFin > 0 ? FDateFin : FinExercice());
  appel->ParamObject = this;
  appel->Executer();
  const std::string chemin = CheminSauvegarde();
  bool change = false;
  if (chemin != FFichier) {
    change = KELFichier::Existe(chemin);
  } else {
    const auto dateApres = fs::last_write_time(FFichier, ec);
    change = !ec && (!existait || dateApres != dateAvant);
  }
  if (!change) return false;
  Charger(chemin);
  CalculerTotaux();
  // Must follow Charger, which sets the flag back to true.
  FAnnulationPossible = false;
  return true;
}

// With index 3 and year 2024, "ABC#.det" becomes "ABC°003_2024.det". A file already in the
// dossier's folder keeps its path, so a second save does not append the year again. With an index
// of 0 the "#" stays.
std::string TEditeurDetail::CheminSauvegarde() const {
  const std::string dossier = RepDossierCompta();
  const fs::path fichier(FFichier);
  if (MemeRepertoire(fichier.parent_path().string(), dossier)) return FFichier;
  std::string nom = fichier.filename().string();
  if (FIndiceEtaCode > 0) nom = StringReplace(nom, "#", Format("°%.3d", FIndiceEtaCode), rfReplaceAll);
  const size_t point = nom.rfind('.');
  const std::string annee = "_" + std::to_string(FMillesime);
  nom = point == std::string::npos ? nom + annee : nom.substr(0, point) + annee + nom.substr(point);
  return (fs::path(dossier) / nom).string();
}

// Relies on the count taken by Afficher: a file that had rows and lost them all is still written,
// so deleting everything is saved.
bool TEditeurDetail::Valider() {
  if (NombreLignes() == 0 && FNbrEnregDepart == 0) return false;
  if (FFichier.empty()) return true;
  const std::string chemin = CheminSauvegarde();
  std::error_code ec;
  fs::create_directories(fs::path(chemin).parent_path(), ec);
  ExporterDonneesEtat(chemin, BaseTemp(), TableED, FStructureTexte, FEncodage);
  // Set after the export, so a failure there leaves the previous path in place.
  FFichier = chemin;
  return true;
}

// Releases the commands alone; the path, columns and totals stay readable until the next Charger.
void TEditeurDetail::Fermer() {
  for (std::unique_ptr<TExecuter>& a : FAppels) a.reset();
}

// Being one instance, it keeps FMillesime, FDateFin and FIndiceEtaCode from one file to the next;
// Charger does not reset them.
TEditeurDetail& EditeurDetail() {
  static TEditeurDetail editeur;
  return editeur;
}

}  // namespace kel
