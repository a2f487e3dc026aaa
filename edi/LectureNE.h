// The readers of the XML returns of the social declarations (DSN above all): the abstract reader that checks the
// file, loads it into a document and lets a subclass interpret it; the return natures with their organisations
// and kinds of report, the three sending states, the DSN time stamp, and TNoeudRetour, one return node as the
// portal lists it with its text and CSV forms. The documents come from outside: loaded with no DTD (a document
// that declares one is unreadable), no external entity and no network.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/Couleurs.h"

struct _xmlDoc;
struct _xmlNode;

namespace kel {

enum TTypeCR { tcrAucun, tcrDSN, tcrOC, tcrAA, tcrPDF, tcrNeores, tcrPDFOuDSN };
enum class TEnumEtatEnvoiDeclaration { Ok, Ko, Ano, Inconnu };

struct TEtatEnvoiDeclaration {
  std::string Cle, Libelle;
  TColor Couleur = clBtnFace;
  TEnumEtatEnvoiDeclaration Etat = TEnumEtatEnvoiDeclaration::Inconnu;
};

struct TNatureDeclaration {
  const char* Cle;
  const char* LibOPS;
  const char* Libelle;
  TTypeCR TypeCR;
};

class TLectureNE {
public:
  virtual ~TLectureNE();
  TLectureNE(const TLectureNE&) = delete;
  TLectureNE& operator=(const TLectureNE&) = delete;

  virtual std::string Serialize() const = 0;

  // The attribute's value, empty when the element has none.
  static std::string LireAttribut(const _xmlNode* Element, const std::string& Nom);
  // "20240305140700" as the system's date-and-time text; empty for another length, a part not a number, an
  // invalid date or time.
  static std::string FormatterDateDSN(const std::string& DateStr);
  // The state of that key (upper-cased); for another, Inconnu with empty key and label.
  static TEtatEnvoiDeclaration RecupererEtatEnvoi(const std::string& Cle);
  static std::string RecupererLibelleNature(const std::string& Nature);
  static std::string RecupererLibOPSSelonNature(const std::string& Nature);
  static TTypeCR RecupererTypeCRNature(const std::string& Nature);
  // The table of the 74 natures, in order.
  static const TNatureDeclaration* Natures(size_t& Nombre);

protected:
  // Loads the file (EKELException "<class>.Create()" when it is missing or unreadable); the subclass's
  // constructor then interprets it.
  TLectureNE(const std::string& Chemin, const std::string& NomClasse);
  virtual void InterpreterXML() = 0;
  virtual bool ChargerXML(const std::string& Chemin);
  const _xmlDoc* ModeleXML() const { return FModeleXML.get(); }

private:
  struct TLiberation {
    void operator()(_xmlDoc* Document) const;
  };
  std::unique_ptr<_xmlDoc, TLiberation> FModeleXML;
};

class TNoeudRetour {
public:
  std::string FDatePublication, FDateProduction, FIdOPS, FIdDelegataire, FNature, FStatut, FUrl, FId;
  void Copier(const TNoeudRetour& Source) { *this = Source; }
  std::string Serialize() const;
  // OPS id;delegate;nature;publication;production;status;URL.
  std::string ToCsv() const;
};

// The message of the last deposit on the ASPOne portal (process-wide).
std::string& MessageDepotPortail();

}  // namespace kel
