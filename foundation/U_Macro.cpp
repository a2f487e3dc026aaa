#include "foundation/U_Macro.h"

#include <chrono>
#include <thread>

#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"

namespace kel {

namespace {

struct EtatMacro {
  bool charge = false;
  std::vector<std::string> lignes;
  int index = 0;
  bool modeNomsComposants = false;
  int32_t couleurFond = 0;
  TStringList compteRendu;
  int pauseCommandes = 100;
  std::function<void(int)> attente;
};

EtatMacro& EtatMacroChargee() {
  static EtatMacro etat;
  return etat;
}

// First word of the current line (cut at the first blank) and the rest of it.
void DecouperLigneEnCours(std::string& premierMot, std::string& reste) {
  reste = KELMacro::LigneEnCours();
  premierMot = KELChaine::ExtraireEltSyntaxical(reste, ' ');
}

}  // namespace

void KELMacro::DefinirLignes(std::vector<std::string> lignes) {
  EtatMacroChargee().lignes = std::move(lignes);
  EtatMacroChargee().index = 0;
  EtatMacroChargee().charge = true;
}

bool KELMacro::EstChargee() { return EtatMacroChargee().charge; }
const std::vector<std::string>& KELMacro::Lignes() { return EtatMacroChargee().lignes; }
int KELMacro::IndexLigne() { return EtatMacroChargee().index; }
void KELMacro::DefinirIndexLigne(int index) { EtatMacroChargee().index = index; }

void KELMacro::Liberer() {
  auto attente = std::move(EtatMacroChargee().attente);
  EtatMacroChargee() = EtatMacro{};
  EtatMacroChargee().attente = std::move(attente);
}

bool KELMacro::ModeNomsComposants() { return EtatMacroChargee().modeNomsComposants; }
void KELMacro::DefinirModeNomsComposants(bool valeur) { EtatMacroChargee().modeNomsComposants = valeur; }
int32_t KELMacro::CouleurFond() { return EtatMacroChargee().couleurFond; }
void KELMacro::DefinirCouleurFond(int32_t couleur) { EtatMacroChargee().couleurFond = couleur; }
TStringList& KELMacro::LignesCompteRendu() { return EtatMacroChargee().compteRendu; }
int KELMacro::PauseCommandes() { return EtatMacroChargee().pauseCommandes; }
void KELMacro::DefinirPauseCommandes(int millisecondes) { EtatMacroChargee().pauseCommandes = millisecondes; }

bool KELMacro::MacroEnCours() {
  const EtatMacro& e = EtatMacroChargee();
  return e.charge && e.index >= 0 && static_cast<size_t>(e.index) < e.lignes.size();
}

std::string KELMacro::LigneEnCours() {
  return MacroEnCours() ? EtatMacroChargee().lignes[static_cast<size_t>(EtatMacroChargee().index)] : std::string();
}

void KELMacro::ConsommerLigne() { ++EtatMacroChargee().index; }

void KELMacro::AttendreMacro(int millisecondes) {
  if (EtatMacroChargee().attente) {
    EtatMacroChargee().attente(millisecondes);
    return;
  }
  if (millisecondes > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millisecondes));
}

void KELMacro::DefinirAttente(std::function<void(int)> attente) { EtatMacroChargee().attente = std::move(attente); }

void AjouterCompteRendu(const std::string& texte) {
  std::string ligne = StringReplace(texte, "\"", "", rfReplaceAll);
  if (ligne.empty()) return;
  KELMacro::LignesCompteRendu().push_back(std::move(ligne));
}

bool LireValeurMacro(const std::string& commande, std::string& resultat) {
  resultat.clear();
  if (!KELMacro::MacroEnCours()) return false;
  std::string premierMot, reste;
  DecouperLigneEnCours(premierMot, reste);
  if (premierMot != commande) return false;
  resultat = Trim(KELChaine::ExtraireEltSyntaxical(reste, ';'));
  KELMacro::ConsommerLigne();
  return true;
}

bool ExecuterDialogueImpression(IDialogueImpression& dialogue) {
  if (KELMacro::MacroEnCours()) {
    std::string premierMot, reste;
    DecouperLigneEnCours(premierMot, reste);
    if (premierMot == "IMPRIMANTE") {
      const std::string nom = KELChaine::ExtraireEltSyntaxical(reste, ';');
      // Read before anything changes, so that a refused line leaves the dialog as it was.
      const int copies = StrToInt(reste);
      const std::vector<std::string> imprimantes = dialogue.Imprimantes();
      if (!imprimantes.empty()) {
        int choix = 0;
        for (size_t i = 0; i < imprimantes.size(); ++i)
          if (AnsiUpperCase(imprimantes[i]) == AnsiUpperCase(nom)) {
            choix = static_cast<int>(i);
            break;
          }
        dialogue.ChoisirImprimante(choix);
      }
      dialogue.DefinirCopies(copies);
      KELMacro::ConsommerLigne();
      return true;
    }
  }
  return dialogue.Executer();
}

}  // namespace kel
