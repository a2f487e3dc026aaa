// The session of the company's own user for the entry tools' window tests: company-access mode with one web
// function granted ("TSAI"), so that only the journals open to the company are offered. The session goes back
// to the firm's when the holder goes, whatever the test's outcome.
#pragma once

#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"

namespace kel::test {

class TAccesEntreprise {
public:
  TAccesEntreprise() {
    TMemTable& fonctions = DataModuleBDDCompta().kbmMemTableFonctionAccesClient();
    fonctions.Close();
    fonctions.FieldDefs().Clear();
    fonctions.FieldDefs().Add("FONC_CODE", ftString, 10);
    fonctions.Open();
    fonctions.Append();
    fonctions.FieldByName("FONC_CODE").SetAsString("TSAI");
    fonctions.Post();
    DataModuleBDDCommun().SetModeAccesClient(true);
  }
  ~TAccesEntreprise() {
    DataModuleBDDCommun().SetModeAccesClient(false);
    DataModuleBDDCompta().kbmMemTableFonctionAccesClient().Close();
  }
  TAccesEntreprise(const TAccesEntreprise&) = delete;
  TAccesEntreprise& operator=(const TAccesEntreprise&) = delete;
};

}  // namespace kel::test
