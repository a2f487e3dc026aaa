// The request and response files of the document-management program (a sibling program driven by files):
// the tags, actions and typed parameters of a request, the request file written to the byte, the answered
// items of a response, and the readers of the response folder.
//
// The request file: the XML declaration, "<ZVXML VERSION= "1">", each action with its non-empty groups of
// parameters, rubrics and criteria (an empty group writes nothing), "</ZVXML>"; every line, the last one
// included, ends with CR LF; the text is in the ANSI code page (CP1252) without byte-order mark. Values are
// written as given: the callers escape what comes from the databases (RemplacerCaracteresReserves).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// Validation failures of the driver and of the scanner hand-off, caught and shown where they arise.
KEL_CLASSE_EXCEPTION(EGestionErreur, Exception);
KEL_CLASSE_EXCEPTION(EGestionErreurParam, Exception);

// The exercise a request or a filing refers to; the ordinal values are used as numbers (N-k is 2 + k).
enum TExerciceGED : uint8_t {
  tegNonAffecte,
  tegNP1,
  tegN,
  tegNM1,
  tegNM2,
  tegNM3,
  tegNM4,
  tegNM5,
  tegNM6,
  tegNM7,
  tegNM8,
  tegNM9
};

class TBalise {
public:
  TBalise() = default;
  TBalise(std::string Nom, std::string Valeur) : FNom(std::move(Nom)), FValeur(std::move(Valeur)) {}
  virtual ~TBalise() = default;

  const std::string& Nom() const { return FNom; }
  virtual std::string GetValeur() const { return FValeur; }
  // "<Nom>valeur</Nom>", the value unchanged.
  std::string ChaineXML() const;

protected:
  std::string FNom;
  std::string FValeur;
};

enum TValTypeMAJ : uint8_t { vtmCreerModif, vtmCreer, vtmModif, vtmExiste };
enum TValMode : uint8_t { vmSemi, vmAuto };
enum TValModele : uint8_t { tmModele, tmLettreMission };

class TParametreTypeMAJ : public TBalise {
public:
  explicit TParametreTypeMAJ(TValTypeMAJ Valeur = vtmCreerModif) : TBalise("TYPE_MAJ", ""), FType(Valeur) {}
  std::string GetValeur() const override;

private:
  TValTypeMAJ FType;
};
class TParametreMode : public TBalise {
public:
  explicit TParametreMode(TValMode Valeur = vmSemi) : TBalise("MODE", ""), FMode(Valeur) {}
  std::string GetValeur() const override;

private:
  TValMode FMode;
};
// Written under the element name "MODE" too.
class TParametreModele : public TBalise {
public:
  explicit TParametreModele(TValModele Valeur = tmModele) : TBalise("MODE", ""), FModele(Valeur) {}
  std::string GetValeur() const override;

private:
  TValModele FModele;
};

// An owning list of tags, in insertion order (a name may repeat).
class TListeBalise {
public:
  void Ajouter(std::unique_ptr<TBalise> Balise) { FBalises.push_back(std::move(Balise)); }
  int Count() const { return static_cast<int>(FBalises.size()); }
  bool EstVide() const { return FBalises.empty(); }
  const TBalise& operator[](int Index) const { return *FBalises.at(static_cast<size_t>(Index)); }
  void Vider() { FBalises.clear(); }
  // Appends to the other list a plain tag per tag, with the value GetValeur gives now.
  void Copier(TListeBalise& Liste) const;

private:
  std::vector<std::unique_ptr<TBalise>> FBalises;
};
using TListeParametre = TListeBalise;
using TListeRubrique = TListeBalise;
using TListeCritere = TListeBalise;

enum TValAction : uint8_t {
  aGererClient,
  aExercice,
  aArchiverDocument,
  aOuvrirDossierGed,
  aOuvrirDocument,
  aSupprimeFic,
  aImprimeFic,
  aPlanClass,
  aFicheDoc,
  aFermer,
  aSupprimeDoc,
  aPreviewListeDoc,
  aRecupDoc,
  aCreeDocModele,
  aSelectDossier,
  aBanque
};
// "CLIENT", "EXERCICE", "ARCHIVAGE", ... the text an action is written and answered with.
std::string TexteAction(TValAction Action);

class TAction {
public:
  explicit TAction(TValAction Valeur = aGererClient) : FAction(Valeur) {}

  TValAction Action() const { return FAction; }
  const TListeParametre& Parametres() const { return FParametres; }
  const TListeRubrique& Rubriques() const { return FRubriques; }
  const TListeCritere& Criteres() const { return FCriteres; }

  void AjouterParametre(const std::string& Nom, const std::string& Valeur);
  void AjouterParametre(TValTypeMAJ Valeur);
  void AjouterParametre(TValMode Valeur);
  void AjouterParametre(TValModele Valeur);
  // "ORIGINE": "PAIE" when the program runs as payroll, else "COMPTA".
  void AjouterParametreOrigine();
  void AjouterRubrique(const std::string& Balise, const std::string& Valeur);
  void AjouterCritere(const std::string& Balise, const std::string& Valeur);
  // Pairs "name=value" separated by ";", trimmed, escaped; a pair with a blank name or value is skipped.
  void AjouterCriteres(const std::string& ChaineCriteres);
  // The criteria text with one more pair (both trimmed; unchanged when either is blank), one ";" between.
  static std::string AjouterCritereDansChaine(const std::string& NomCritere, const std::string& ValeurCritere,
                                              const std::string& ChaineCriteres);

  std::string ChaineXMLDebut() const { return "<ACTION>" + TexteAction(FAction); }
  std::string ChaineXMLFin() const { return "</ACTION>"; }

private:
  TValAction FAction;
  TListeParametre FParametres;
  TListeRubrique FRubriques;
  TListeCritere FCriteres;
};

class TListeAction {
public:
  TAction& Ajouter(TValAction Valeur) {
    FActions.push_back(std::make_unique<TAction>(Valeur));
    return *FActions.back();
  }
  TAction& Ajouter(std::unique_ptr<TAction> Action) {
    FActions.push_back(std::move(Action));
    return *FActions.back();
  }
  int Count() const { return static_cast<int>(FActions.size()); }
  const TAction& operator[](int Index) const { return *FActions.at(static_cast<size_t>(Index)); }
  void Vider() { FActions.clear(); }

private:
  std::vector<std::unique_ptr<TAction>> FActions;
};

// One answered item of a response: its parameters and rubrics.
class TStructFicRep {
public:
  virtual ~TStructFicRep() = default;
  TListeParametre& Parametres() { return FParametres; }
  TListeRubrique& Rubriques() { return FRubriques; }
  const TListeParametre& Parametres() const { return FParametres; }
  const TListeRubrique& Rubriques() const { return FRubriques; }
  // The value of the first parameter of that name, else of the first rubric, else "".
  std::string ValeurBalise(const std::string& Nom) const;
  void Copier(TStructFicRep& StructFicRep) const;

private:
  TListeParametre FParametres;
  TListeRubrique FRubriques;
};

// The lines of the request file (without their CR LF).
TStringList LignesDemande(const TListeAction& Actions);
// Writes the request file in one piece, replacing any previous one; the platform's file error on failure.
void EcrireDemande(const TListeAction& Actions, const std::string& FichierDemande);

// The response files ("*.xml") of the folder, full paths, in name order.
TStringList ListerReponses(const std::string& RepertoireReponse);
// A response file's text (byte-order mark honoured, else CP1252); "" when it cannot be read.
std::string LireReponseGED(const std::string& Fichier);
// The text between the first "<Balise>" and the first "</Balise>"; Texte keeps what follows the closing tag.
// "" (Texte unchanged) when either is missing.
std::string ExtraireBalise(std::string& Texte, const std::string& Balise);
// "Racine" for an empty path; unchanged when it starts with "Racine"; else "Racine", TAB and the path.
std::string PrefixerRacineChemin(const std::string& Chemin);
// Every TAB and every "\" written "->".
std::string FormaterCheminClassement(const std::string& Chemin);

}  // namespace kel
