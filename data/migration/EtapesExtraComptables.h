// The update steps that move the values typed into the tax forms when a form's layout changes: the
// extra-accounting values of the dossier accounting base (EXTRA_COMPTABLE) and the detail files of the
// dossier's folder. Each is run by an "EXE=" line with Param the path of the dossier accounting base; the
// steps on the base connect their own object "DB_MAJ_D_COMPTA" through InitBDDDossier ("Erreur de
// connexion à la base <path> !" when refused).
#pragma once

#include <string>

#include "foundation/KELListes.h"

namespace kel {

// The indexed form of a code: a "0" after its first "°" (A15°01 gives A15°001); a code without one is kept.
std::string InsererChiffreIndice(const std::string& Code);

// Indexed codes get one more digit, in the base and in the names of the dossier's detail files (each file
// keeps its folder); guarded by the marker row "VERSION#164".
class TMajFormatIndice : public TExecuter {
public:
  void Executer() override;
};

// The codes "A15°..." get one more digit unless one already has it.
class TMajFormatIndiceA15 : public TExecuter {
public:
  void Executer() override;
};

// The codes of form 2902 in their indexed form, and the form's page count.
class TMaj2902 : public TExecuter {
public:
  void Executer() override;
};

// The tax-credit lines of form 2069 RCI under the old codes ("RCI_REP", "RCI_RES") copied into the new groups
// "RCI_OBL" and "RCI_DIS" by the first three letters of their label; the old rows stay.
class TMajRecup2069RCI_2016 : public TExecuter {
public:
  void Executer() override;
};

// Two rate columns added to the 2014 detail files of the OG forms.
class TMajOG_DET : public TExecuter {
public:
  void Executer() override;
};

// The new header of the 2017 detail file of form 2053.
class TMaj2053DET : public TExecuter {
public:
  void Executer() override;
};

// The new headers of the two 2017 detail files of form 2035A.
class TMaj2035A : public TExecuter {
public:
  void Executer() override;
};

// Adds the rate columns "AUT3" and "AUT4" after the column "AUT2" of a detail file, with a 0 in each row;
// a file without "AUT2", or that has "AUT3" already, is left alone.
void AjouterColonnesTaux(const std::string& Fichier);

}  // namespace kel
