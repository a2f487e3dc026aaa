// The layouts the generic conversion tests and the fuzz target read files with: the till's separated cash book
// (journal;date JJ/MM/AAAA;piece;account;label;debit;credit), a fixed-width entries layout with every kind of
// field, and a separated balance (account;title;debit N;credit N;debit N-1;credit N-1;debit N+1;credit N+1).
#pragma once

#include <cstdint>

#include "integration/generique/U_InterfaceGenerique.h"

namespace kel::test {

inline TEnregIntEcr DispositionEcrituresSeparee() {
  TEnregIntEcr e;
  e.IE_JNL_POS = 1;
  e.IE_ANNEE_POS = 2;
  e.IE_FORMAT_DATE = "JJ/MM/AAAA";
  e.IE_PIECE_POS = 3;
  e.IE_CPT_POS = 4;
  e.IE_INT_POS = 5;
  e.IE_DEB_POS = 6;
  e.IE_CRE_POS = 7;
  return e;
}

// journal(2) year(4) month(2) day(2) piece(6) account(8) label(20) debit(10) credit(10) section(4)
// quantity(3) unit(3) rate(4) payment(3) customer auxiliary(6).
inline TEnregIntEcr DispositionEcrituresFixe() {
  TEnregIntEcr e;
  int32_t pos = 1;
  const auto col = [&pos](int32_t& p, int32_t& l, int32_t lg) {
    p = pos;
    l = lg;
    pos += lg;
  };
  col(e.IE_JNL_POS, e.IE_JNL_LG, 2);
  col(e.IE_ANNEE_POS, e.IE_ANNEE_LG, 4);
  col(e.IE_MOIS_POS, e.IE_MOIS_LG, 2);
  col(e.IE_JOUR_POS, e.IE_JOUR_LG, 2);
  col(e.IE_PIECE_POS, e.IE_PIECE_LG, 6);
  col(e.IE_CPT_POS, e.IE_CPT_LG, 8);
  col(e.IE_INT_POS, e.IE_INT_LG, 20);
  col(e.IE_DEB_POS, e.IE_DEB_LG, 10);
  col(e.IE_CRE_POS, e.IE_CRE_LG, 10);
  col(e.IE_SEC1_POS, e.IE_SEC1_LG, 4);
  col(e.IE_QTE_POS, e.IE_QTE_LG, 3);
  col(e.IE_QTE_UNITE_POS, e.IE_QTE_UNITE_LG, 3);
  col(e.IE_TAUX_POS, e.IE_TAUX_LG, 4);
  col(e.IE_RGLT_POS, e.IE_RGLT_LG, 3);
  col(e.IE_AUX_CLI_POS, e.IE_AUX_CLI_LG, 6);
  return e;
}

inline TEnregIntBal DispositionBalanceSeparee() {
  TEnregIntBal b;
  b.IB_CPT_POS = 1;
  b.IB_INT_POS = 2;
  b.IB_DEB_N_POS = 3;
  b.IB_CRE_N_POS = 4;
  b.IB_DEB_NM1_POS = 5;
  b.IB_CRE_NM1_POS = 6;
  b.IB_DEB_NP1_POS = 7;
  b.IB_CRE_NP1_POS = 8;
  return b;
}

}  // namespace kel::test
