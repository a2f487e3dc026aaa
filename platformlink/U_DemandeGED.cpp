/*
 * Builds the request files sent to the document-management program and reads back its responses. A
 * TListeAction owns its actions, each holding three tag lists; LignesDemande turns them into lines
 * and EcrireDemande encodes and writes these in one go. Typed parameters store an enum value and
 * produce their text only when asked, through the virtual GetValeur. On the way back,
 * ListerReponses gives the files, LireReponseGED their text, and ExtraireBalise consumes that text
 * element by element. The last two functions prepare filing paths for storage or display.
 */
#include "platformlink/U_DemandeGED.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/PagesCode.h"
#include "platformlink/U_OutilsXML.h"

namespace kel {

// The value comes through the virtual GetValeur, because the typed parameters leave FValeur empty.
std::string TBalise::ChaineXML() const { return Format("<%s>%s</%s>", FNom, GetValeur(), FNom); }

std::string TParametreTypeMAJ::GetValeur() const {
  // Indexed by the enum's ordinal, so the order must follow TValTypeMAJ: vtmModif is 2 and gives
  // "MODIF".
  static const char* const Textes[] = {"CREE_MODIF", "CREE", "MODIF", "EXISTE"};
  return Textes[FType];
}
std::string TParametreMode::GetValeur() const { return FMode == vmAuto ? "AUTO" : "SEMI"; }
std::string TParametreModele::GetValeur() const { return FModele == tmLettreMission ? "LETTRE_MISSION" : "MODELE"; }

void TListeBalise::Copier(TListeBalise& Liste) const {
  // Copies are plain tags: a TParametreMode holding vmAuto arrives as a "MODE" tag with the fixed
  // text "AUTO". Liste must be another list, since appending to the one being walked would
  // invalidate the loop.
  for (const auto& b : FBalises) Liste.Ajouter(std::make_unique<TBalise>(b->Nom(), b->GetValeur()));
}

std::string TexteAction(TValAction Action) {
  // One text per TValAction, in the same order: aOuvrirDossierGed is 3 and gives "ACCES_GED". A
  // new action needs its text at the same position.
  static const char* const Textes[] = {"CLIENT",   "EXERCICE",    "ARCHIVAGE",    "ACCES_GED",
                                       "OUVRE_DOC", "SUPPRIME_FIC", "IMPRIME_FIC", "PLAN_CLASS",
                                       "FICHE_DOC", "FERME",        "SUPPRIME_DOC", "PREVIEW_LISTE_DOC",
                                       "RECUP_DOC", "CREE_DOC_MODELE", "SELECT_DOSSIER", "BANQUE"};
  return Textes[Action];
}

void TAction::AjouterParametre(const std::string& Nom, const std::string& Valeur) {
  FParametres.Ajouter(std::make_unique<TBalise>(Nom, Valeur));
}
void TAction::AjouterParametre(TValTypeMAJ Valeur) { FParametres.Ajouter(std::make_unique<TParametreTypeMAJ>(Valeur)); }
void TAction::AjouterParametre(TValMode Valeur) { FParametres.Ajouter(std::make_unique<TParametreMode>(Valeur)); }
void TAction::AjouterParametre(TValModele Valeur) { FParametres.Ajouter(std::make_unique<TParametreModele>(Valeur)); }
void TAction::AjouterParametreOrigine() {
  AjouterParametre("ORIGINE", AppliEnCours().count(aPaie) ? "PAIE" : "COMPTA");
}
void TAction::AjouterRubrique(const std::string& Balise, const std::string& Valeur) {
  FRubriques.Ajouter(std::make_unique<TBalise>(Balise, Valeur));
}
void TAction::AjouterCritere(const std::string& Balise, const std::string& Valeur) {
  FCriteres.Ajouter(std::make_unique<TBalise>(Balise, Valeur));
}

void TAction::AjouterCriteres(const std::string& ChaineCriteres) {
  std::string reste = Trim(ChaineCriteres);
  while (!reste.empty()) {
    const size_t pv = reste.find(';');
    // Without a ";" pv is npos, and substr then takes the whole remainder as the last pair.
    const std::string paire = reste.substr(0, pv);
    reste = pv == std::string::npos ? std::string() : reste.substr(pv + 1);
    // Only the first "=" splits, so "A=b=c" gives the name A and the value "b=c".
    const size_t egal = paire.find('=');
    const std::string nom = Trim(paire.substr(0, egal));
    const std::string valeur = egal == std::string::npos ? std::string() : Trim(paire.substr(egal + 1));
    // Escaping comes after the split, as the ";" that ends an XML entity would otherwise be taken
    // for a separator. From "ANNEE=2020; TYPE= ;X" only ANNEE is kept.
    if (!nom.empty() && !valeur.empty())
      AjouterCritere(RemplacerCaracteresReserves(nom), RemplacerCaracteresReserves(valeur));
  }
}

std::string TAction::AjouterCritereDansChaine(const std::string& NomCritere, const std::string& ValeurCritere,
                                              const std::string& ChaineCriteres) {
  const std::string nom = Trim(NomCritere);
  const std::string valeur = Trim(ValeurCritere);
  if (nom.empty() || valeur.empty()) return ChaineCriteres;
  std::string r = ChaineCriteres;
  // Both "A=1" and "A=1;" become "A=1;B=2" when B and 2 are added.
  if (!r.empty() && r.back() != ';') r += ';';
  return r + nom + "=" + valeur;
}

std::string TStructFicRep::ValeurBalise(const std::string& Nom) const {
  // Parameters are searched first, so they hide a rubric of the same name. An absent tag and an
  // empty one give the same result.
  for (const TListeBalise* liste : {&FParametres, &FRubriques})
    for (int i = 0; i < liste->Count(); ++i)
      if ((*liste)[i].Nom() == Nom) return (*liste)[i].GetValeur();
  return {};
}

void TStructFicRep::Copier(TStructFicRep& StructFicRep) const {
  // The target is not emptied first: its existing tags stay, and ValeurBalise would still find
  // them before the copied ones.
  FParametres.Copier(StructFicRep.Parametres());
  FRubriques.Copier(StructFicRep.Rubriques());
}

TStringList LignesDemande(const TListeAction& Actions) {
  TStringList lignes = {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>", "<ZVXML VERSION= \"1\">"};
  for (int i = 0; i < Actions.Count(); ++i) {
    const TAction& action = Actions[i];
    lignes.push_back(action.ChaineXMLDebut());
    // Each tag takes its own line between the group's opening and closing lines, so an action with
    // one parameter and nothing else gives five lines.
    const auto groupe = [&](const char* Nom, const TListeBalise& Liste) {
      if (Liste.EstVide()) return;
      lignes.push_back(Format("<%s>", Nom));
      for (int j = 0; j < Liste.Count(); ++j) lignes.push_back(Liste[j].ChaineXML());
      lignes.push_back(Format("</%s>", Nom));
    };
    groupe("PARAMETRE", action.Parametres());
    groupe("RUBRIQUE", action.Rubriques());
    groupe("CRITERE", action.Criteres());
    lignes.push_back(action.ChaineXMLFin());
  }
  lignes.push_back("</ZVXML>");
  return lignes;
}

void EcrireDemande(const TListeAction& Actions, const std::string& FichierDemande) {
  std::string texte;
  for (const std::string& ligne : LignesDemande(Actions)) texte += ligne + "\r\n";
  // The whole text is converted before the file is opened, because opening truncates it: an
  // exception during conversion leaves the previous request intact.
  const std::string octets = pagescode::VersANSI(texte);
  // Binary mode keeps the CR LF pairs exactly as built above.
  std::ofstream f(FichierDemande, std::ios::binary | std::ios::trunc);
  if (f) f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  // The flush pushes out buffered bytes here, so that a full disk is reported; the stream's
  // destructor would lose that error.
  if (!f || !f.flush())
    throw EFOpenError(Format("Impossible de créer le fichier \"%s\".", FichierDemande));
}

TStringList ListerReponses(const std::string& RepertoireReponse) {
  TStringList liste;
  KELFichier::Chercher(RepertoireReponse, "*.xml", liste);
  // The order is by character, not by number: "r10.xml" comes before "r2.xml".
  std::sort(liste.begin(), liste.end());
  return liste;
}

std::string LireReponseGED(const std::string& Fichier) {
  try {
    return KELFichier::LireFichier(Fichier);
  } catch (const std::exception&) {
    // An unreadable file looks like an empty one to the caller, so one bad response does not stop
    // the reading of the others.
    return {};
  }
}

std::string ExtraireBalise(std::string& Texte, const std::string& Balise) {
  const std::string ouvrante = "<" + Balise + ">";
  const std::string fermante = "</" + Balise + ">";
  const size_t debut = Texte.find(ouvrante);
  if (debut == std::string::npos) return {};
  // The search starts after the opening tag, so a stray closing tag before it is ignored.
  const size_t fin = Texte.find(fermante, debut + ouvrante.size());
  if (fin == std::string::npos) return {};
  std::string r = Texte.substr(debut + ouvrante.size(), fin - debut - ouvrante.size());
  // Text before the element is dropped with it, which lets repeated calls walk through successive
  // elements of the same name.
  Texte.erase(0, fin + fermante.size());
  return r;
}

std::string PrefixerRacineChemin(const std::string& Chemin) {
  if (Chemin.empty()) return "Racine";
  if (Chemin.compare(0, 6, "Racine") == 0) return Chemin;
  return "Racine\t" + Chemin;
}

std::string FormaterCheminClassement(const std::string& Chemin) {
  // For example, Racine, TAB, "Achats\2020" becomes "Racine->Achats->2020".
  return StringReplace(StringReplace(Chemin, "\t", "->", rfReplaceAll), "\\", "->", rfReplaceAll);
}

}  // namespace kel
