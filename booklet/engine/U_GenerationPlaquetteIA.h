// The dossier's summary for the AI accounting assistant, without the printing itself: the statements the
// booklet prints by reference chart, its five periods, the first line of the booklet's text file, and the
// notes file ("NotesIA.txt"): UTF-8 with a byte-order mark, CR LF lines, the header lines, an empty line and
// a JSON array (two-space indentation, "/" unescaped) of one object per account note («compte», «type»,
// «statut», «auteur», «note»), grouped by account, then by author, each author's notes in reading order.
//
// Guarantees: the notes file is written beside itself and renamed once whole; nothing is written when its
// path is empty or its folder missing. TReglagesPlaquetteIA puts the amount formatter back as it found it
// when it ends, also on a failure.
#pragma once

#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"

namespace kel {

enum TTypeFichier { tfPDF, tfTXT };

// "BNC": eight statements; "AGR" and any other chart: nine.
TStringList EtatsPlaquetteIA(const std::string& PlanReference);
// The booklet's periods from the current exercise, the earlier ones and the revision date.
TPeriodes PeriodesPlaquetteIA(TDateTime DateRevision);
// "Ce dossier possède une date d'exercice allant du %s au %s" [" avec une date de situation au %s"] + CR LF.
std::string EnteteTextePlaquetteIA(TDateTime DebutExercice, TDateTime FinExercice, TDateTime DateRevision);

struct TNoteCompteIA {
  std::string Compte, Auteur, Texte;
  bool Suspens = false;
};
// The current exercise's account notes (type 0), then its calculation notes, as the dossier stores them.
std::vector<TNoteCompteIA> LireNotesComptesIA();
// "client" for a code beginning with "C", "fournisseur" with "F", else "compte".
std::string TypeCompteIA(const std::string& Compte);
// The file's bytes. DossierTrouve: the dossier's row of the commons was found; Observation its DOS_OBS.
std::string ContenuNotesIA(bool DossierTrouve, const std::string& Observation, const std::vector<TNoteCompteIA>& Notes);
// The open dossier's notes file at Fichier.
void GenererNotesIA(const std::string& Fichier);

// The amount formatter in plain numbers for the scope of the object: minus sign, zero as "0", no thousands.
class TReglagesPlaquetteIA {
public:
  TReglagesPlaquetteIA();
  ~TReglagesPlaquetteIA();
  TReglagesPlaquetteIA(const TReglagesPlaquetteIA&) = delete;
  TReglagesPlaquetteIA& operator=(const TReglagesPlaquetteIA&) = delete;

private:
  bool FNegatifParentheses, FZeroNumerique, FSeparateurMilliers;
};

}  // namespace kel
