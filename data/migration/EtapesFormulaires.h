// The update steps of the tax forms 2036 (civil company of means) and 2072 (real-estate company) and of the
// files a dossier or the program keeps beside its bases: the extra-accounting values moved to a new layout
// of the form or into its detail files, the definition lines of the 2072, 2083-M and 2033-B detail files,
// the zip of a base's safety copy, and the complementary menus moved to the commons folder. Each is run by an
// "EXE=" line with Param the path of the base being updated (for a dossier base, the dossier's folder holds
// its detail files). The steps on the base connect their own object "DB_MAJ_D_COMPTA" through
// InitBDDDossier ("Erreur de connexion à la base <path> !" when refused).
#pragma once

#include <string>

#include "data/migration/TExecuterDB.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;

// The extra-accounting value Code inserted with its text, month, amount and flag, unless the text is empty
// and the amount 0, or the base already holds Code for month 0.
void InsererValeurExtraComptable(TKELDataBase& Base, const std::string& Code, const std::string& Texte, int Mois,
                                 Currency Montant, bool Reprise);

// Form 2036: the partners' result allocation and expenses of the first numbered page written into the two
// 2010 detail files, each only while it does not exist.
class TMaj2036DET : public TExecuter {
public:
  void Executer() override;
};
// Form 2036: the codes of the pages moved to the 2012 layout (allocation, expenses, partner numbers; the
// detail of the partners' tables), each part only while the new codes are absent.
class TMajRecup2036_2012 : public TExecuter {
public:
  void Executer() override;
};

// Form 2072: partners and buildings of the old layout converted into the 2011 codes, unless a 2011 partner
// code is there already.
class TMajRecup2072_2011 : public TExecuter {
public:
  void Executer() override;
};
// Form 2072: the fiscal regime of a real-estate company (profile "SCI") written into the commons, "RN" when
// the form says so or names a partner of the second kind, else "RS".
class TMajRFSCI : public TExecuter {
public:
  void Executer() override;
};
// Form 2072: four 2011 detail files laid out again after the year's models of the states folder; a file
// too far from its model ("Le fichier "<path>" comporte trop de différence pour être mis à jour !") ends
// the step, the files before it done.
class TMaj2072DET : public TExecuter {
public:
  void Executer() override;
};

// The definition lines of the 2016 to 2018 building detail files of form 2072.
class TMajChangeNomChamp2072C3_DET : public TExecuterDB {
public:
  void Executer() override;
};
// The definition lines of the 2016 to 2019 detail files of form 2083-M.
class TMajGestionMotsReserves_DET : public TExecuterDB {
public:
  void Executer() override;
};
// The rows "AUT-Réintégrations diverses" removed from the 2018 to 2020 detail files of form 2033-B.
class TMaj2033B_DET2_1 : public TExecuterDB {
public:
  void Executer() override;
};
// The base's safety copy (".AOK") zipped into ".SAVKEL" while that archive is missing.
class TMajSauvegarderAOK : public TExecuterDB {
public:
  void Executer() override;
};
// "complementcompta.kel" and "ComplementPaie.kel" moved from the programs folder to the commons folder when
// the commons folder lacks them.
class TMajMenuComplementaire : public TExecuter {
public:
  void Executer() override;
};

}  // namespace kel
