// The update steps that keep the booklet and tax-form models in step with the statements of a release: the
// pages of form 2079-CI-OP, the renamed statement codes (dossier and firm model information, the firm's
// personal booklet layouts), an obsolete 2072 detail file, and the yearly selection-line changes of the
// models. Each is run by an "EXE=" line with Param the path of the base being updated.
//
// The dossier steps connect a database object of their own, "DB_MAJ_D_COMPTA", to Param through
// InitBDDDossier with the codes of the base's folder; a refused connection raises EGestion "Erreur de
// connexion à la base <path> !". The firm steps connect theirs to a file of the commons folder.
#pragma once

#include "foundation/KELListes.h"

namespace kel {

// Form 2079-CI-OP: once a dossier's models hold a page "C2079CIOP2_...", those pages go, the other
// 2079-CI-OP pages are numbered again from 0 in each model and the page P3 with its two detail lists follows
// them. A dossier without such a page is left alone, so a second run changes nothing.
class TMajInfosModele2079CIOP : public TExecuter {
public:
  void Executer() override;
};

// The renamed statement codes in the model information of the dossier.
class TMajRemplacerEtaCodeInfosModeleDossier : public TExecuter {
public:
  void Executer() override;
};

// The same in the firm's model information ("C_COMPTA.MDB" of the commons folder).
class TMajRemplacerEtaCodeInfosModeleCommun : public TExecuter {
public:
  void Executer() override;
};

// The renamed statement codes in the firm's personal layouts ("C_PLAQPERS.MDB" of the commons folder): the
// statement groupings and the statement chains; a chain that held a statement split in two gets the second
// new statement at its end.
class TMajChangerEtaCodePlaqPers : public TExecuter {
public:
  void Executer() override;
};

// Deletes the dossier's "2072C10_DET1-1_2021.det" when its second line holds exactly 38 ";" (the obsolete
// layout).
class TMajSupp2072C10 : public TExecuter {
public:
  void Executer() override;
};

// The yearly changes of the models' selection lines (OG pages, forms 2072, 2065 and 2031 annexes, 2079).
class TMajModel2013 : public TExecuter {
public:
  void Executer() override;
};
class TMajModel2014 : public TExecuter {
public:
  void Executer() override;
};
class TMajModel2015 : public TExecuter {
public:
  void Executer() override;
};
// Also shortens a few labels of EXTRA_COMPTABLE.
class TMajModel2016 : public TExecuter {
public:
  void Executer() override;
};
class TMajModel042016 : public TExecuter {
public:
  void Executer() override;
};

}  // namespace kel
