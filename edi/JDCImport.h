// The readers of the XML notices of the JeDeclare portal (deposit, conformity and receipt notices with the
// declarations they accepted, accepted with anomalies or refused, and their errors): TJDCImport for the first
// form of the notices, TJDCImportV2 for the second (DSN blocks, blocks left aside, the publication date of the
// report). Each turns one file into a flat TRetourXML and, while reading, copies chosen elements into the
// temporary table TMP_BALISE when it exists (the payroll returns create it).
//
// The files come from outside: they are parsed by libxml2 with no DTD (a document that declares one is
// refused), no external entity and no network access. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kel {

class TKELDataBase;

enum TTypeBaliseACS { tbAvisEnTete, tbDeclarationsAcceptees, tbErreurs, tbACSAutres, tbDsnAcceptees, tbIgnore };
enum TProprieteACS {
  tpACSNumADS, tpACSRefCLient, tpACSSujet, tpACSDateACS, tpFluxTest, tpACSStatutACS, tpStatutADS, tpACSFlux,
  tpACSStatut, tpLabelErreur, tpACSAutres, tpDatePublicationCr
};

class TACSErreurs {
public:
  std::string LabelErreur;
};

class TACSDeclarationsAcceptees {
public:
  std::string Flux, Statut;
  std::vector<std::unique_ptr<TACSErreurs>> Erreurs;
  // Appends the error given, or a new one, and returns it.
  TACSErreurs* AddErreur(std::unique_ptr<TACSErreurs> Erreur = nullptr);
};

class TAvisEnTete {
public:
  std::string NumeroADS, ReferenceClient, Sujet, DateACS, FluxTest, StatutACS, StatutADS, DatePublicationCr;
  std::vector<std::unique_ptr<TACSDeclarationsAcceptees>> DeclarationsAcceptees;
  TACSDeclarationsAcceptees* AddDeclarationsAcceptees(std::unique_ptr<TACSDeclarationsAcceptees> DeclAcceptees = nullptr);
};

struct TRetourXML {
  std::string rNumeroADS, rReferenceClient, rSujet, rDateACS, rFluxTest, rStatutACS, rStatutADS, rFlux, rStatut,
      rErreurs, DatePublicationCr;
};

class TJDCImport {
public:
  TJDCImport() = default;
  virtual ~TJDCImport();
  TJDCImport(const TJDCImport&) = delete;
  TJDCImport& operator=(const TJDCImport&) = delete;

  // Reads the notice file. A file that does not parse raises "Fichier d'ACS invalide"; every failure of the
  // reading reaches the caller as it is while the trace is on, else as "Format de fichier invalide".
  TRetourXML RetourneACS(const std::string& Chemin);

  // The reader's state, as the last reading left it (the notice stays until the reader is freed).
  std::string BaliseEncours;
  std::unique_ptr<TAvisEnTete> ACSEnCours;
  TACSDeclarationsAcceptees* DeclAccepteesEnCours = nullptr;
  TACSErreurs* ErreurEnCours = nullptr;
  TTypeBaliseACS ACSBaliseEnCours = tbACSAutres;
  TProprieteACS ACSProprieteEnCours = tpACSAutres;

  // The parser's events, in document order (the text of an element once, whitespace between elements left out).
  void DebutElement(const std::string& Nom);
  void FinElement(const std::string& Nom);
  void Texte(const std::string& Texte);

protected:
  virtual bool SecondeForme() const { return false; }

private:
  TTypeBaliseACS TypeBalise(const std::string& Nom) const;
  TProprieteACS Propriete(const std::string& Nom) const;
  void CopierBalise(const std::string& Balise, const std::string* Contenu);
  // The temporary base while it holds TMP_BALISE.
  TKELDataBase* FBaseBalises = nullptr;
};

class TJDCImportV2 : public TJDCImport {
protected:
  bool SecondeForme() const override { return true; }
};

}  // namespace kel
