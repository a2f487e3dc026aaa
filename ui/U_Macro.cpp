#include "ui/U_Macro.h"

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

EtatMacro& Etat() {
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
  Etat().lignes = std::move(lignes);
  Etat().index = 0;
  Etat().charge = true;
}

bool KELMacro::EstChargee() { return Etat().charge; }
const std::vector<std::string>& KELMacro::Lignes() { return Etat().lignes; }
int KELMacro::IndexLigne() { return Etat().index; }
void KELMacro::DefinirIndexLigne(int index) { Etat().index = index; }

void KELMacro::Liberer() {
  auto attente = std::move(Etat().attente);
  Etat() = EtatMacro{};
  Etat().attente = std::move(attente);
}

bool KELMacro::ModeNomsComposants() { return Etat().modeNomsComposants; }
void KELMacro::DefinirModeNomsComposants(bool valeur) { Etat().modeNomsComposants = valeur; }
int32_t KELMacro::CouleurFond() { return Etat().couleurFond; }
void KELMacro::DefinirCouleurFond(int32_t couleur) { Etat().couleurFond = couleur; }
TStringList& KELMacro::LignesCompteRendu() { return Etat().compteRendu; }
int KELMacro::PauseCommandes() { return Etat().pauseCommandes; }
void KELMacro::DefinirPauseCommandes(int millisecondes) { Etat().pauseCommandes = millisecondes; }

bool KELMacro::MacroEnCours() {
  const EtatMacro& e = Etat();
  return e.charge && e.index >= 0 && static_cast<size_t>(e.index) < e.lignes.size();
}

std::string KELMacro::LigneEnCours() {
  return MacroEnCours() ? Etat().lignes[static_cast<size_t>(Etat().index)] : std::string();
}

void KELMacro::ConsommerLigne() { ++Etat().index; }

void KELMacro::AttendreMacro(int millisecondes) {
  if (Etat().attente) {
    Etat().attente(millisecondes);
    return;
  }
  if (millisecondes > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millisecondes));
}

void KELMacro::DefinirAttente(std::function<void(int)> attente) { Etat().attente = std::move(attente); }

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
