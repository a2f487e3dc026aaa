/*
 * Turns a macro file into normalised lines held by KELMacro, and supplies the steps a player needs
 * to run them. ChargerMacro decodes the file, cuts it into lines, filters them through
 * NormaliserLignesMacro and hands the result to KELMacro; the section skip, the error step and the
 * report then work on that shared state through its line index and report lines. Keywords are
 * upper-cased at loading, which is why the later word tests can compare exactly. Pause and stop
 * orders come from a file on disk, read again at each call.
 */
#include "ui/LecteurMacro.h"

#include <filesystem>
#include <fstream>

#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/U_Macro.h"
#include "foundation/Utf8.h"
#include "ui/TQRTexte.h"

namespace kel {

namespace {

// A macro line longer than this is cut (DEBUT, FIN and MESSAGE, which keep their case).
constexpr size_t LongueurTexteMacro = 255;
constexpr int AttentePauseMacro = 500;

// First word of a text: up to its first blank.
std::string PremierMotMacro(const std::string& texte) { return texte.substr(0, texte.find(' ')); }

struct ImpressionCompteRendu {
  TQRTexte compteRendu;
  std::function<void(const TQRTexte&)> impression;
};

// Built on first use and kept for the life of the program, so the title is set once and an
// installed printing survives from one macro to the next.
ImpressionCompteRendu& EtatCompteRendu() {
  static ImpressionCompteRendu etat = [] {
    ImpressionCompteRendu e;
    e.compteRendu.Titre = "Compte-rendu multi-traitement";
    return e;
  }();
  return etat;
}

// The macro file's text: UTF-8 when its bytes are (a macro written on Linux), else the ANSI code page of the
// files the program always read.
std::string LireTexteMacro(const std::string& fichier) {
  if (!KELFichier::EstFichierUTF8(fichier)) return KELFichier::LireFichier(fichier);
  std::ifstream flux(fichier, std::ios::binary);
  std::string texte((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>());
  // The byte order mark would otherwise stick to the first word, and a leading DEBUT or ';' would
  // not be recognised.
  if (texte.rfind("\xEF\xBB\xBF", 0) == 0) texte.erase(0, 3);
  return texte;
}

}  // namespace

std::vector<std::string> NormaliserLignesMacro(const TStringList& Lignes) {
  std::vector<std::string> resultat;
  resultat.reserve(Lignes.size());
  for (const std::string& brute : Lignes) {
    const std::string ligne = Trim(brute);
    if (ligne.empty() || ligne[0] == ';') continue;
    const std::string mot = PremierMotMacro(ligne);
    const std::string motMajuscules = AnsiUpperCase(mot);
    // Only the keyword is upper-cased here: "message Fin du lot" becomes "MESSAGE Fin du lot",
    // while "touche bas" becomes "TOUCHE BAS".
    if (motMajuscules == "DEBUT" || motMajuscules == "FIN" || motMajuscules == "MESSAGE")
      resultat.push_back(utf8::Debut(motMajuscules + ligne.substr(mot.size()), LongueurTexteMacro));
    else
      resultat.push_back(AnsiUpperCase(ligne));
  }
  return resultat;
}

void ChargerMacro(const std::string& Fichier) {
  KELMacro::DefinirModeNomsComposants(KELParametre::Existe("/NOMS"));
  std::error_code ec;
  // An order left over from an earlier run, such as STOP, would otherwise act on the new macro.
  // The error code keeps a file that does not exist from throwing.
  std::filesystem::remove(FichierControleMacro(), ec);
  KELMacro::DefinirIndexLigne(0);
  std::string fichier = Fichier;
  if (fichier.empty()) fichier = KELParametre::Lire("/MACRO");
  if (fichier.empty() || !KELFichier::Existe(fichier)) {
    // No macro: the lines go, the modes set at start-up stay.
    const bool noms = KELMacro::ModeNomsComposants();
    const int32_t couleur = KELMacro::CouleurFond();
    KELMacro::Liberer();
    KELMacro::DefinirModeNomsComposants(noms);
    KELMacro::DefinirCouleurFond(couleur);
    return;
  }
  KELMacro::DefinirLignes(NormaliserLignesMacro(KELFichier::DecouperLignes(LireTexteMacro(fichier))));
  EtatCompteRendu();
}

TLigneMacro DecouperLigneMacro(const std::string& Ligne) {
  TLigneMacro l;
  l.Reste = Ligne;
  // Each extraction takes a word off the string it is given. Valeur starts as a copy of Reste, so
  // Reste keeps action and value together: "A B C D" gives PremierMot "A", Reste "B C D", Action
  // "B" and Valeur "C D".
  l.PremierMot = KELChaine::ExtraireEltSyntaxical(l.Reste, ' ');
  l.Valeur = l.Reste;
  l.Action = KELChaine::ExtraireEltSyntaxical(l.Valeur, ' ');
  return l;
}

TToucheMacro ToucheMacro(const std::string& Valeur) {
  static const struct {
    const char* nom;
    char32_t code;
  } touches[] = {{"BAS", 40}, {"HAUT", 38}, {"DROITE", 39}, {"GAUCHE", 37}};
  for (const auto& t : touches)
    if (Valeur == t.nom) return {TToucheMacro::tmTouche, t.code};
  for (int n = 1; n <= 12; ++n)
    if (Valeur == "F" + std::to_string(n)) return {TToucheMacro::tmTouche, static_cast<char32_t>(111 + n)};
  if (Valeur == "ESPACE") return {TToucheMacro::tmCaractere, 32};
  if (Valeur == "ENTRER") return {TToucheMacro::tmCaractere, 13};
  // The length is counted in characters, not bytes, so an accented letter is accepted. Named keys
  // were tested before: "F1" is a key, "F" alone a character, and "F13" gives nothing.
  if (!Valeur.empty() && utf8::Longueur(Valeur) == 1) {
    size_t position = 0;
    return {TToucheMacro::tmCaractere, utf8::Lire(Valeur, position)};
  }
  return {};
}

std::string FichierControleMacro() { return KELChemin::GetCheminTempUtilisateur() + "/MACRO.LPS"; }

bool ArretDemandeMacro() {
  const std::string fichier = FichierControleMacro();
  // An absent file reads as an empty order, which lets the macro go on.
  auto lire = [&fichier] { return KELFichier::Existe(fichier) ? Trim(KELFichier::LireFichier(fichier)) : std::string(); };
  std::string ordre = lire();
  if (ordre == "PAUSE") {
    do {
      KELMacro::AttendreMacro(AttentePauseMacro);
      ordre = lire();
    } while (ordre != "LECTURE");
    return false;
  }
  if (ordre == "STOP") {
    // The order is consumed, so that it stops one macro and not the next.
    std::error_code ec;
    std::filesystem::remove(fichier, ec);
    return true;
  }
  return false;
}

void SauterSectionMacro() {
  const int nombre = static_cast<int>(KELMacro::Lignes().size());
  // -1 means that no DEBUT has been met yet; starting at 0 would end the loop at once. The lines
  // DEBUT, DEBUT, FIN, FIN give 1, 2, 1, 0. The test on the line count ends the skip when the
  // closing FIN is missing.
  int profondeur = -1;
  while (profondeur != 0 && KELMacro::IndexLigne() < nombre) {
    KELMacro::ConsommerLigne();
    const std::string mot = PremierMotMacro(KELMacro::LigneEnCours());
    if (mot == "FIN") --profondeur;
    else if (mot == "DEBUT") profondeur = profondeur == -1 ? 1 : profondeur + 1;
  }
  KELMacro::ConsommerLigne();
}

void EtapeErreurMacro(const std::string& Message) {
  AjouterCompteRendu(Message);
  KELMacro::DefinirIndexLigne(static_cast<int>(KELMacro::Lignes().size()) - 1);
}

int PauseCommandesMacro() { return KELMacro::PauseCommandes(); }
void DefinirPauseCommandesMacro(int Millisecondes) { KELMacro::DefinirPauseCommandes(Millisecondes); }

const TQRTexte& CompteRenduMultiTraitement() {
  ImpressionCompteRendu& e = EtatCompteRendu();
  // The lines are copied in again at each call, so a reference obtained earlier shows the new
  // content too.
  e.compteRendu.Donnees = KELMacro::LignesCompteRendu();
  return e.compteRendu;
}

void ImprimerCompteRenduMacro() {
  const TQRTexte& compteRendu = CompteRenduMultiTraitement();
  if (EtatCompteRendu().impression) EtatCompteRendu().impression(compteRendu);
  else compteRendu.Imprimer();
}

void DefinirImpressionCompteRenduMacro(std::function<void(const TQRTexte&)> Impression) {
  EtatCompteRendu().impression = std::move(Impression);
}

}  // namespace kel
