// The recipients import (see U_IntDestinataire.h): the reading of the file, the splitting of a line on the
// ";" that stand outside double quotes, the checks of a line, and the insertion of a new recipient.
#include "integration/U_IntDestinataire.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "foundation/Conversions.h"
#include "foundation/FichierIN.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// The columns of DESTINATAIRE in the order of the file's fields.
constexpr std::array<const char*, 19> kColonnes = {
    "DEST_CODE",      "DEST_LIB",         "DEST_SIREN",         "DEST_NIC",        "DEST_NUM_VOIE",
    "DEST_NOM_VOIE",  "DEST_CPLT",        "DEST_VILLE",         "DEST_CP",         "DEST_TYPE",
    "DEST_PAYS",      "DEST_NUM_GTC",     "DEST_CODE_BANQUE",   "DEST_SUPPORT_ENVOI", "DEST_TYPE_ENVOI",
    "DEST_TEL",       "DEST_FAX",         "DEST_EMAIL",         "DEST_AGR_OGA"};
constexpr size_t kChampType = 9;

bool TypeAccepte(const std::string& Type) {
  for (const char* t : {"BQE", "CEC", "CAC", "ENT", "OGA", "GTC", "SIE"})
    if (Type == t) return true;
  return false;
}

// The fields of a line split on the ";" that stand outside double quotes (each '"' opens or closes a quoted
// part), the quotes kept.
std::vector<std::string> Decouper(const std::string& Ligne) {
  std::vector<std::string> champs(1);
  bool entreGuillemets = false;
  for (char c : Ligne) {
    if (c == '"') entreGuillemets = !entreGuillemets;
    if (c == ';' && !entreGuillemets)
      champs.emplace_back();
    else
      champs.back() += c;
  }
  return champs;
}

std::string SansGuillemets(const std::string& Valeur) { return StringReplace(Valeur, "\"", "", rfReplaceAll); }

// A value as stored: without its enclosing double quotes, its ";" written ",".
std::string ValeurStockee(const std::string& Valeur) {
  std::string v = Valeur;
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return StringReplace(v, ";", ",", rfReplaceAll);
}

// The lines of the file as program text, by the rule of a text file (a stray CR stays in its line); a NUL byte
// reads as a blank.
TStringList LireLignes(const std::string& Fichier, bool& DerniereSansFin) {
  const std::string chemin = KELFichier::TrouverSansCasse(Fichier);
  std::ifstream flux(chemin, std::ios::binary);
  if (!flux) throw EFOpenError(Format("Impossible d'ouvrir le fichier \"%s\" !", Fichier));
  std::string octets((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>());
  if (flux.bad()) throw EInOutError(Format("Impossible de lire le fichier \"%s\" !", Fichier));
  const bool bom = octets.compare(0, 3, "\xEF\xBB\xBF") == 0;
  if (bom) octets.erase(0, 3);
  std::replace(octets.begin(), octets.end(), '\0', ' ');
  const std::string texte = bom || KELFichier::EstFichierUTF8(chemin) ? octets : pagescode::DepuisANSI(octets);
  DerniereSansFin = !texte.empty() && texte.back() != '\n' && texte.back() != '\r';
  return KELFichier::DecouperLignesTexte(texte);
}

// The widths of DESTINATAIRE's text columns, in the order of the file's fields (0: not bounded).
std::array<size_t, 19> LargeursColonnes() {
  std::array<size_t, 19> largeurs{};
  TKELDataBase* base = TKELDataBase::ChercherDataBase("DB_C_COMPTA");
  if (base == nullptr) return largeurs;
  for (size_t i = 0; i < kColonnes.size(); ++i) {
    TFieldType type = ftUnknown;
    int32_t taille = 0;
    if (base->RenseignerInfosChamp("DESTINATAIRE", kColonnes[i], type, taille) && taille > 0)
      largeurs[i] = static_cast<size_t>(taille);
  }
  return largeurs;
}

// A value longer than its column: the line is refused rather than stored cut, which would change a code or an
// address without a word (two long codes would even become one recipient).
bool TropLong(const std::string& Valeur, size_t Largeur) { return Largeur > 0 && utf8::Longueur(Valeur) > Largeur; }

}  // namespace

TFormIntDestinataire::TFormIntDestinataire() {
  const std::string fichier = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistre, ValeurRegistre);
  SetEditFichier(fichier.empty() ? std::string("C:\\") : fichier);
}

void TFormIntDestinataire::SetEditFichier(const std::string& Valeur) {
  FEditFichier = Valeur;
  FOKActif = KELFichier::Existe(Valeur);
}

std::string TFormIntDestinataire::RepertoireChoix() const {
  const std::string chemin = KELFichier::NormaliserSeparateurs(FEditFichier);
  const size_t fin = chemin.find_last_of('/');
  return fin == std::string::npos ? std::string() : FEditFichier.substr(0, fin);
}

void TFormIntDestinataire::XPBitBtnOKClick() {
  TAttente attente("AttenteIntDest");
  attente.SurTraitement = [this](TAttente*) { AttenteIntDestSurTraitement(); };
  // A failed import is shown by the wait window, which then raises the silent abort: the file is not remembered.
  attente.Executer();
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistre, ValeurRegistre, FEditFichier);
}

void TFormIntDestinataire::AttenteIntDestSurTraitement() {
  FFormIntErreurs.Liste().Vider();
  Importer(FEditFichier, FFormIntErreurs.Liste());
  if (!FFormIntErreurs.Liste().EstVide()) {
    FFormIntErreurs.AfficherModal();
  } else {
    KelMessageDlg::Afficher("Import terminé !", mtInformation, mbOKSeul);
  }
}

int32_t TFormIntDestinataire::Importer(const std::string& Fichier, TListeErreurs& Erreurs) {
  // A file marked UTF-8 whose text is of a code page would store invalid text: refused whole.
  if (TLecteurIN::MarqueUTF8NonUTF8(Fichier)) {
    Erreurs.Ajouter(MessageFichierUTF8(KELFichier::TrouverSansCasse(Fichier), AttenduANSI));
    return 0;
  }
  const std::array<size_t, 19> largeurs = LargeursColonnes();
  TStringList champsTable;
  for (const char* c : kColonnes) champsTable.push_back(c);
  const std::unique_ptr<TKELTable> table = KELBdd::CreerTable("DB_C_COMPTA", "DESTINATAIRE", "", champsTable, true);
  int32_t numero = 0, ajoutes = 0;
  bool derniereSansFin = false;
  const TStringList lignes = LireLignes(Fichier, derniereSansFin);
  // The fewest fields of the lines read so far (0: none yet), for the last line of a file cut in it.
  size_t champsMinimum = 0;
  for (const std::string& ligne : lignes) {
    ++numero;
    if (ContientCRIsole(ligne)) {
      Erreurs.Ajouter(Format("Ligne %d : %s", numero, MessageCRIsole));
      continue;
    }
    // The checks read a copy whose quoted ";" are blanks, so that the field count holds.
    std::string copie = ligne;
    bool entreGuillemets = false;
    for (char& c : copie) {
      if (c == '"') entreGuillemets = !entreGuillemets;
      if (c == ';' && entreGuillemets) c = ' ';
    }
    const std::vector<std::string> champsCopie = Decouper(copie);
    // The file's last line, which no line end closes, with fewer fields than the lines before it (without one,
    // than a recipient's values need, up to its type): the file was cut in it.
    if (derniereSansFin && static_cast<size_t>(numero) == lignes.size() && !Trim(ligne).empty() &&
        champsCopie.size() < (champsMinimum != 0 ? champsMinimum : kChampType + 1)) {
      Erreurs.Ajouter(Format("Ligne %d : %s", numero, MessageLigneCoupee));
      continue;
    }
    if (!Trim(ligne).empty())
      champsMinimum = champsMinimum == 0 ? champsCopie.size() : std::min(champsMinimum, champsCopie.size());
    std::string code = SansGuillemets(champsCopie[0]);
    if (code.empty()) {
      Erreurs.Ajouter("Le code destinataire ne peut être vide !");
      continue;
    }
    code = StringReplace(code, " ", "_", rfReplaceAll);
    if (TropLong(code, largeurs[0])) {
      Erreurs.Ajouter(Format("Destinataire \"%s\" : le code dépasse %d caractères", code, static_cast<int>(largeurs[0])));
      continue;
    }
    if (KELBdd::ExisteValeur("DB_C_COMPTA", "DESTINATAIRE", "DEST_CODE", code)) {
      Erreurs.Ajouter(Format("Destinataire \"%s\" déjà existant", code));
      continue;
    }
    const std::string type = champsCopie.size() > kChampType ? SansGuillemets(champsCopie[kChampType]) : std::string();
    if (type == "DGI") {
      Erreurs.Ajouter(Format("Destinataire \"%s\" de type \"DGI\" ignoré", code));
      continue;
    }
    if (!TypeAccepte(type)) {
      Erreurs.Ajouter(Format("Destinataire \"%s\" de type \"%s\" inconnu", code, type));
      continue;
    }

    const std::vector<std::string> champs = Decouper(ligne);
    std::vector<std::string> valeurs(kColonnes.size());
    size_t colonneTropLongue = 0;
    for (size_t i = 1; i < kColonnes.size(); ++i) {
      valeurs[i] = i < champs.size() ? ValeurStockee(champs[i]) : std::string();
      if (colonneTropLongue == 0 && TropLong(valeurs[i], largeurs[i])) colonneTropLongue = i;
    }
    if (colonneTropLongue != 0) {
      Erreurs.Ajouter(Format("Destinataire \"%s\" : la valeur de %s dépasse %d caractères", code,
                             kColonnes[colonneTropLongue], static_cast<int>(largeurs[colonneTropLongue])));
      continue;
    }
    // The row is written field by field: a text that reads like a date ("01/02/2024 10:00:00") is stored as
    // typed, never turned into the store's own date form as a literal of a statement would be.
    KELBdd::AjouterEnreg(*table);
    try {
      table->FieldByName(kColonnes[0]).SetAsString(code);
      for (size_t i = 1; i < kColonnes.size(); ++i) table->FieldByName(kColonnes[i]).SetAsString(valeurs[i]);
      KELBdd::ValiderEnreg(*table);
    } catch (...) {
      table->Cancel();
      throw;
    }
    ++ajoutes;
  }
  return ajoutes;
}

}  // namespace kel
